#include "host/libs/uAutoTrade.h"

#include <algorithm>

#include "frame/intf/uHostExports.h"
#include "host/libs/uBrokerFile.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

// The automatic trading of one account, which is also its own run and its own client.
class TAutoTradeAccount : public TInterfacedObject<IAutoTradeAccount, IAutoTradeRun, IAutoTradeClient> {
public:
    explicit TAutoTradeAccount(String fundAccount) : FFundAccount(std::move(fundAccount)) {}

    void Reserved1() override {}
    void Reserved2() override {}
    void Reserved3() override {}
    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    void Reserved8() override {}

    Intf<IAutoTradeRun> Start(bool create) override {
        RecordCall("AutoTradeStart", {{"account", FFundAccount}, {"create", BoolFlagText[create]}});
        return this;
    }

    Intf<IUnknown> GetClient(bool) override { return static_cast<IAutoTradeClient*>(this); }

    void AttachAccount(const Intf<IAccount>& account) override {
        RecordCall("AutoTradeAttach", {{"account", account.Try(&IAccount::GetFundAccount)}});
    }

private:
    String FFundAccount;
};

class TAutoTradePlatform : public TInterfacedObject<IAutoTradePlatform> {
public:
    Intf<IAutoTradeAccount> FindAccount(const String& fundAccount) override {
        if (std::ranges::count(AutoTrade().FundAccounts, fundAccount) == 0) return nullptr;
        return MakeIntf<TAutoTradeAccount>(fundAccount);
    }
};

void WINAPI AutoTradeIntf(Intf<IAutoTradePlatform>& platform) { platform = MakeIntf<TAutoTradePlatform>(); }

}  // namespace

TAutoTrade::TAutoTrade() {
    for (const TBrokerElement& autoTrade : TBrokerElement::Load().Children("AutoTrade")) {
        autoTrade.Allow({"FundAccounts"});
        for (const String& account : SplitDelimited(autoTrade.Required("FundAccounts"))) {
            if (!account.IsEmpty()) FundAccounts.push_back(account);
        }
    }
}

TAutoTrade& AutoTrade() { return Session<TAutoTrade>(); }

HOST_EXPORT_API(AutoTradeIntf);

}  // namespace host
