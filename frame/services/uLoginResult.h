// Filling the record that tells the host who logged in.
#pragma once

#include "frame/intf/uAccountIntf.h"

// The fields that only some writers fill.
struct TLoginResultExtras {
    bool LogonToken = false;
    bool BusinessKind = false;
    bool ClientId = false;
    bool ResourceFlag = false;
};

// Branch number, fund account, cookie and client name of a trading account, and the extras that are asked for.
TLoginResult TradeAccountResult(const Intf<IAccount>& account, int userType, TLoginResultExtras extras = {});
// A login for market data only.
TLoginResult MarketOnlyResult(const String& accountText, int userType);
