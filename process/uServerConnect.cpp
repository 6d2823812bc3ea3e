#include "process/uServerConnect.h"

#include "frame/core/uGlobalFunc.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/entries/uSiteMngEntry.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"

namespace {

constexpr int kSpeedTestMode = 1;

struct TServerRule {
    Intf<IServerList> (IAccountParam::*GetList)();
    const char* LogSource;
};

// By ServerKind.
constexpr TServerRule kServerRules[] = {
    {&IAccountParam::GetTradeServers, "uLoginProcess ConnectToServer"},
    {&IAccountParam::GetGuomiServers, "uLoginProcess ConnectToGuomiServer"},
    {&IAccountParam::GetZBServers, "uLoginProcess ConnectToZBServer"},
    {&IAccountParam::GetAuthServers, "uLoginProcess ConnectToServer"},
};

TChooseServerType ServerChoiceOf(const TOptions& options) {
    return StrToChooseServerType(options.Text("ChooseTradeServerType"));
}

int CountOf(const Intf<IServerList>& list) { return list.Try(&IServerList::GetCount); }

// What the attempt cannot do without; the text of its absence becomes the attempt's error.
template <class I>
Intf<I> Required(Intf<I> object, const char* missingText) {
    if (!object) throw Exception(missingText);
    return object;
}

class TConnectAttempt {
public:
    TConnectAttempt(TLoginState& state, ServerKind kind, Attempt attempt, String& errorText)
        : FState(state),
          FAccount(state.Account()),
          FKind(kind),
          FAttempt(attempt),
          FErrorText(errorText),
          FRule(kServerRules[static_cast<int>(kind)]),
          FOptions(IsAuth() ? SystemOptions() : state.Options()),
          FServers(FOptions.Try(FRule.GetList)) {}

    bool Run() {
        if (!IsAuth()) {
            FState.UpdateData().Fetched = false;
            if (const auto linked = FAccount->GetLinkedAccount()) {
                return ConnectDirectly(linked->GetCurrentSite(), FServers.Try(&IServerList::GetCurrent));
            }
        }
        const bool connected = ConnectAsChosen();
        if (connected) Log("Complete");
        return connected;
    }

private:
    bool IsAuth() const { return FKind == ServerKind::Auth; }
    void Log(const String& message) const { WriteLog(FRule.LogSource, message); }

    Intf<ICommConfig> CommConfig() const {
        return FOptions.Try(&IAccountParam::GetConnectOptions).Try(&IConnectOptions::GetCurrent);
    }

    // The sites that a server has handed over; null while there are none.
    Intf<IServerList> HandedOverSites(Intf<IServerList> (ISiteListHolder::*getSites)()) const {
        const auto sites = FOptions.Try(&IAccountParam::GetRedirectSites).Try(getSites);
        return CountOf(sites) > 0 ? sites : nullptr;
    }

    Intf<IServerList> RedirectSites() const {
        return FKind == ServerKind::Trade ? HandedOverSites(&ISiteListHolder::GetTradeSites) : nullptr;
    }

    Intf<IServerList> Sites() const {
        const auto redirected = RedirectSites();
        return redirected ? redirected : FServers;
    }

    Intf<IServerItem> DefaultSite() const {
        const bool takesFirst = RedirectSites() || (IsAuth() && CountOf(FServers) > 0);
        return takesFirst ? Sites()->GetItem(0) : FServers.Try(&IServerList::GetCurrent);
    }

    Intf<IServerList> SitesToMeasure() const {
        if (!IsAuth()) return Sites().Try(&IServerList::GetSubList, FAttempt == Attempt::First ? ChosenNetType() : 0);
        const auto handedOver = HandedOverSites(&ISiteListHolder::GetAuthSites);
        return handedOver && CountOf(FServers) > 0 ? handedOver : FServers;
    }

    TChooseServerType Choice() const {
        if (CountOf(Sites()) == 1) return cstDefaultSite;
        return FKind == ServerKind::ZB ? cstFastestSiteWithUpdateData : ServerChoiceOf(FOptions);
    }

    bool ConnectAsChosen() {
        switch (const TChooseServerType choice = Choice()) {
            case cstDefaultSite: {
                const auto site = DefaultSite();
                return ConnectDirectly(site, site);
            }
            case cstFastestSite:
            case cstFastestSiteWithUpdateData: return ConnectToFastest(choice == cstFastestSiteWithUpdateData);
            default: return false;
        }
    }

    bool Open(const Intf<IServerItem>& site) {
        const auto connection = Required(FState.Connection(), "无法建立连接！");
        if (connection->Connect(Required(site, "没有可用的服务器！"), CommConfig(), FAccount->GetCertInfo(),
                                kConnectTimeoutMs, kConnectKind)) {
            return true;
        }
        if (!connection->WasAborted()) FErrorText = connection->GetLastErrorText();
        return false;
    }

    bool ConnectDirectly(const Intf<IServerItem>& site, const Intf<IServerItem>& recordedSite) {
        const bool connected = Open(site);
        if (connected) FAccount->SetSiteValue(FState.Connection().Try(&IAsyncTCPClient::GetSiteValue));
        FAccount->SetCurrentSite(recordedSite);
        return connected;
    }

    bool ConnectToFastest(bool collectUpdateData) {
        const auto test = SiteMngEntry().SpeedTestIntf();
        FState.SetSpeedTest(test);
        const Finally over([this] {
            Log("finally Begin");
            FState.SetSpeedTest(nullptr);
            Log("finally End");
        });

        Required(test, "无法进行站点测速！")
            ->SetServerList(Required(SitesToMeasure(), "没有可用的服务器！"), CommConfig(), kSpeedTestMode);
        const auto fastest = test->Execute(0, 0, 0, 0, collectUpdateData) ? test->GetFastSite() : nullptr;
        if (!fastest) {
            const int code = FState.Connection().Try(&IAsyncTCPClient::GetLastErrorCode);
            if (!FState.IsCancelled()) FErrorText = Format(LangText(txtSpeedTestFailed), code);
            return false;
        }
        if (!TakeConnection(*fastest)) return false;
        RecordSite(*fastest);
        if (collectUpdateData && !IsAuth()) KeepUpdateData(*fastest);
        return true;
    }

    // The test's connection carries no certificate, so a certificate login opens its own to the same site.
    bool TakeConnection(ISpeedTestSite& site) {
        const TSecType type = FState.GetSecType();
        if (type != stFileCert && type != stMobileCert) {
            FAccount->SetConnection(Required(site.GetTcpClient(), "无法建立连接！"));
            return true;
        }
        CloseIfOpen(FState.Connection());
        const bool connected = Open(site.GetServer());
        CloseIfOpen(site.GetTcpClient());
        return connected;
    }

    void RecordSite(ISpeedTestSite& site) {
        FAccount->SetClientIP(site.GetClientIP());
        FAccount->SetSiteValue(site.GetSiteValue());
        FAccount->SetCurrentSite(site.GetServer());
        Log("Fast Server: " + site.GetServer().Try(&IServerItem::GetSiteName));
        LoginValuesOf(FAccount).SetUnlessEmpty("ip_port", site.GetIpPort());
    }

    void KeepUpdateData(ISpeedTestSite& site) {
        FState.UpdateData() = {.Fetched = true,
                               .UpdateCrc = site.GetUpdateCRC(),
                               .UpdateContent = site.GetUpdateContent(),
                               .UpdateText = site.GetUpgradeText(),
                               .UpdateFlag = site.GetUpgradeFlag(),
                               .EdUrl = site.GetEdUrl()};
    }

    static void CloseIfOpen(const Intf<IAsyncTCPClient>& connection) {
        if (connection && connection->IsConnected()) connection->Disconnect(0);
    }

    TLoginState& FState;
    const Intf<IAccount> FAccount;
    const ServerKind FKind;
    const Attempt FAttempt;
    String& FErrorText;
    const TServerRule& FRule;
    const TOptions FOptions;
    const Intf<IServerList> FServers;
};

}  // namespace

bool ConnectToServer(TLoginState& state, ServerKind kind, String& errorText, Attempt attempt) {
    try {
        state.ShowProgress("正在连接服务器...");
        return TConnectAttempt(state, kind, attempt, errorText).Run();
    } catch (...) {
        errorText = CurrentExceptionMessage();
        WriteLog(kProcessLogSource, errorText);
        return false;
    }
}

bool UsesGuomiServers() { return SystemOptions().Text("ConnectionType") == "8"; }

bool ChoosesFastestSite(const TOptions& options) {
    const TChooseServerType choice = ServerChoiceOf(options);
    return choice == cstFastestSite || choice == cstFastestSiteWithUpdateData;
}

int ChosenNetType() { return SystemOptions().Number("ChooseTradeNetType", 0); }
