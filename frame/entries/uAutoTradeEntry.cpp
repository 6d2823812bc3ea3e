#include "frame/entries/uAutoTradeEntry.h"

Intf<IAutoTradeRun> StartAutoTrade(const Intf<IAccount>& account) {
    const String fundAccount = account.Try(&IAccount::GetFundAccount);
    const Intf<IAutoTradePlatform> platform = TAutoTradeEntry::Instance().AutoTradeIntf();
    return platform.Try(&IAutoTradePlatform::FindAccount, fundAccount).Try(&IAutoTradeAccount::Start, true);
}
