// The auto-trade library. It trades nothing: the calls "AutoTradeStart" and "AutoTradeAttach" are recorded.
#pragma once

#include "runtime/base/uString.h"

namespace host {

// Starts with the comma list FundAccounts of the element AutoTrade of Broker.xml.
struct TAutoTrade {
    TAutoTrade();

    TStringArray FundAccounts;  // those that the platform knows
};

TAutoTrade& AutoTrade();

}  // namespace host
