// The completeness check of the customer data: which fields of the client's record are empty or out of date.
#pragma once

#include "frame/intf/uAccountIntf.h"

// The query text of the completeness page, or empty when nothing is missing. Throws EConvertError for a date field
// whose month or day makes no date.
String CheckCorpInfo(const Intf<IAccount>& account);
