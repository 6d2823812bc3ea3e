#include "formex/uAutoTradeStart.h"

#include "frame/entries/uAutoTradeEntry.h"

// A running automatic trade that offers a client learns the account from it.
void StartAutoTradeFor(const Intf<IAccount>& account) {
    const Intf<IAutoTradeRun> run = StartAutoTrade(account);
    run.Try(&IAutoTradeRun::GetClient, true).As<IAutoTradeClient>().Try(&IAutoTradeClient::AttachAccount, account);
}
