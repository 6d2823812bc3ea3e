#include "host/libs/uConnections.h"

#include <algorithm>

#include "host/libs/uBrokerFile.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

constexpr DWORD kPollMs = 10;

String SiteName(const Intf<IServerItem>& site) { return site.Try(&IServerItem::GetSiteName); }
int SiteNumber(const String& fact) { return StrToIntDef(Network().SiteFacts[fact], 0); }

// False when the program is to quit; that message stays for the main loop.
bool DispatchWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

class TConnection : public TInterfacedObject<IAsyncTCPClient> {
public:
    bool Connect(const Intf<IServerItem>& site, const Intf<ICommConfig>& options, const TCertInfo& certInfo,
                 int timeout, int kind) override {
        return Connect({site, options, certInfo, timeout, kind}, 0);
    }

    bool Connect(const TConnectParam& param, int) override {
        Hold(nullptr);
        FAborted = false;
        FConnecting = true;
        Network().Connecting.Run([this] { return !FAborted; });
        FConnecting = false;
        return Dial(param);
    }

    // The attempt itself, without the wait.
    bool Dial(const TConnectParam& param) {
        const bool open = !FAborted && param.Site && Network().Admits(SiteName(param.Site));
        FErrorCode = open ? 0 : kRefusedErrorCode;
        if (open) Hold(Network().OpenLine());

        TFieldList fields{{"address", param.Site.Try(&IServerItem::GetAddress)},
                          {"port", IntToStr(param.Site.Try(&IServerItem::GetPort))}};
        if (!param.CertInfo.CertFile.IsEmpty()) fields.Set("certificate", param.CertInfo.CertFile);
        fields.Set("result", open ? "open" : FAborted ? "aborted" : "refused");
        Transcript().Record({"connect", SiteName(param.Site), fields});
        return open;
    }

    bool IsConnected() override {
        const std::lock_guard lock(FLock);
        return FLine != nullptr;
    }

    void Disconnect(int) override {
        if (FConnecting) FAborted = true;
        if (IsConnected()) RecordCall("Disconnect");
        Hold(nullptr);
    }

    bool WasAborted() override { return FAborted; }
    String GetLastErrorText() override { return FErrorCode == 0 ? "" : kRefusedErrorText; }
    int GetLastErrorCode() override { return FErrorCode; }
    int GetSiteValue() override { return SiteNumber("site_value"); }
    void SetJrid(const String& value) override { RecordCall("SetJrid", {{"jrid", value}}); }
    intptr_t GetSslHandle() override { return IsConnected() ? reinterpret_cast<intptr_t>(this) : 0; }

    void Hold(std::shared_ptr<void> line) {
        const std::lock_guard lock(FLock);
        FLine = std::move(line);
    }

private:
    std::mutex FLock;
    std::shared_ptr<void> FLine;
    std::atomic<bool> FConnecting = false;
    std::atomic<bool> FAborted = false;
    std::atomic<int> FErrorCode = 0;
};

class TFastSite : public TInterfacedObject<ISpeedTestSite> {
public:
    TFastSite(Intf<IServerItem> server, Intf<IAsyncTCPClient> connection, bool hasUpdateData)
        : FServer(std::move(server)), FConnection(std::move(connection)), FHasUpdateData(hasUpdateData) {}

    Intf<IServerItem> GetServer() override { return FServer; }
    Intf<IAsyncTCPClient> GetTcpClient() override { return FConnection; }
    String GetUpgradeText() override { return UpdateFact("upgrade_text"); }
    uint8_t GetUpgradeFlag() override { return StrToIntDef(UpdateFact("upgrade_flag"), 0); }
    int GetSiteValue() override { return SiteNumber("site_value"); }
    String GetUpdateCRC() override { return UpdateFact("updatestr_crc"); }
    String GetUpdateContent() override { return UpdateFact("updatestr_content"); }
    String GetEdUrl() override { return UpdateFact("edurl"); }
    String GetIpPort() override { return Network().SiteFacts["ip_port"]; }
    String GetClientIP() override { return Network().SiteFacts["client_ip"]; }

private:
    String UpdateFact(const String& name) const { return FHasUpdateData ? Network().SiteFacts[name] : String(); }

    Intf<IServerItem> FServer;
    Intf<IAsyncTCPClient> FConnection;
    bool FHasUpdateData;
};

class TSpeedTest : public TInterfacedObject<ISpeedTest> {
public:
    void SetServerList(const Intf<IServerList>& list, const Intf<ICommConfig>&, int) override {
        FSites = ItemsOf(list);
    }

    bool Execute(int, int, int, int, bool collectUpdateData) override {
        TStringArray names;
        for (const auto& site : FSites) names.push_back(SiteName(site));
        RecordCall("SpeedTest", {{"sites", Join(names, ",")}, {"update_data", BoolFlagText[collectUpdateData]}});

        FFastSite = nullptr;
        FCancelled = false;
        Network().SpeedTesting.Run([this] { return !FCancelled; });
        if (FCancelled) return false;
        if (Network().SpeedTestFailures > 0) {
            --Network().SpeedTestFailures;
            return false;
        }
        return ConnectToFastest(collectUpdateData);
    }

    void Cancel() override { FCancelled = true; }
    Intf<ISpeedTestSite> GetFastSite() override { return FFastSite; }

private:
    bool ConnectToFastest(bool collectUpdateData) {
        std::ranges::stable_partition(FSites, [](const auto& site) { return SiteName(site) == Network().FastestSite; });
        for (const auto& site : FSites) {
            const auto connection = MakeIntf<TConnection>();
            if (!connection->Dial({site})) continue;
            FFastSite = MakeIntf<TFastSite>(site, connection, collectUpdateData);
            return true;
        }
        return false;
    }

    std::vector<Intf<IServerItem>> FSites;
    Intf<ISpeedTestSite> FFastSite;
    std::atomic<bool> FCancelled = false;
};

void WINAPI HandOutConnection(Intf<IAsyncTCPClient>& connection) { connection = NewConnection(); }
void WINAPI HandOutSpeedTest(Intf<ISpeedTest>& test) { test = MakeIntf<TSpeedTest>(); }

}  // namespace

HOST_EXPORT("AsyncSslInft", HandOutConnection);
HOST_EXPORT("SpeedTestIntf", HandOutSpeedTest);

void TWait::Run(const std::function<bool()>& stillWanted) const {
    if (Hook) Hook();
    const ULONGLONG end = GetTickCount64() + std::max(DelayMs, 0);
    while (GetTickCount64() < end && stillWanted() && DispatchWaitingMessages())
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
}

TNetwork::TNetwork() {
    for (const TBrokerElement& network : TBrokerElement::Load().Children("Network")) {
        network.Allow({"Fastest", "Delay"}, {"Facts", "Refuse"});
        FastestSite = network.Optional("Fastest");
        Connecting.DelayMs = SpeedTesting.DelayMs = network.Number("Delay", 0);
        SiteFacts = network.AttributesOf("Facts");
        for (const TBrokerElement& refusal : network.Children("Refuse")) {
            refusal.Allow({"Site", "Times"});
            Refuse(refusal.Required("Site"), refusal.Number("Times", kAlways));
        }
    }
}

void TNetwork::Refuse(const String& siteName, int times) {
    const std::lock_guard lock(FLock);
    FRefusals[siteName] = times;
}

bool TNetwork::Admits(const String& siteName) {
    const std::lock_guard lock(FLock);
    int& refusals = FRefusals[FRefusals.contains(siteName) ? siteName : "*"];
    if (refusals <= 0) return true;
    --refusals;
    return false;
}

std::shared_ptr<void> TNetwork::OpenLine() {
    ++*FOpenCount;
    // The count is shared, because a connection may outlive the network.
    return std::shared_ptr<void>(FOpenCount.get(), [count = FOpenCount](void*) { --*count; });
}

TNetwork& Network() { return Session<TNetwork>(); }

Intf<IAsyncTCPClient> NewConnection() { return MakeIntf<TConnection>(); }

Intf<IAsyncTCPClient> NewOpenConnection() {
    const auto connection = MakeIntf<TConnection>();
    connection->Hold(Network().OpenLine());
    return connection;
}

}  // namespace host
