// The auto-trade library.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TAutoTradeEntry : public TDLLEntry<TAutoTradeEntry, kAutoTradeLibrary> {
public:
    Intf<IAutoTradePlatform> AutoTradeIntf() const { return Fetch(api::AutoTradeIntf); }
};

// Null without the library, or for a fund account that it does not know.
Intf<IAutoTradeRun> StartAutoTrade(const Intf<IAccount>& account);
