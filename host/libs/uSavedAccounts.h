// The parameter library's lists of remembered accounts, each over the <List> element that stores it.
#pragma once

#include "frame/intf/uSavedAccountIntf.h"
#include "host/libs/uParamNode.h"

namespace host {

// Both lists answer for the business kind of the last saved login, which `lastLogins` keeps.
Intf<ISavedAccountList> SavedAccountsIn(const TParamNode& list, const TParamNode& lastLogins);
Intf<ILastLoginList> LastLoginsIn(const TParamNode& list);
Intf<ICertAccountList> CertAccountsIn(const TParamNode& list);
Intf<INamedAccountList> NamedAccountsIn(const TParamNode& list);

}  // namespace host
