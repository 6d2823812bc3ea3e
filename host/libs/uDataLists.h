// The core-object library's records, record lists and name-value lists.
#pragma once

#include <optional>
#include <vector>

#include "frame/intf/uDataIntf.h"
#include "host/libs/uTranscript.h"

namespace host {

Intf<INVList> NewValueList(TFieldList values = {});

// An IStockList of IStockItem records. A typed getter reads the field of its own name in snake case: GetLoginAttrA
// reads login_attr_a, GetKHBranch kh_branch and GetUserParam1 user_param1.
Intf<IDataList> NewDataList(const std::vector<TFieldList>& records = {}, std::optional<String> errorText = {});

// Everything in a list that NewValueList has made.
TFieldList ValuesOf(const Intf<INVList>& list);

}  // namespace host
