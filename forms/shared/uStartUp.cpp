#include "forms/shared/uStartUp.h"

#include "frame/core/uThreadPool.h"
#include "frame/entries/uNetworkEntry.h"
#include "frame/entries/uParamEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uRegistry.h"

namespace {

constexpr char kUninstallKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr TSiteServerInfo kWarmUpSite{"test", "127.0.0.1", 135, {}};

void WarmUp(IAsyncTCPClient& client, const TCertInfo& certInfo) {
    const TComScope com;
    const auto sites = ParamEntry().MakeServerList({kWarmUpSite});
    if (!sites) return;
    client.Connect(sites->GetConnectParam(0, kConnectKind, kConnectTimeoutMs, certInfo), 0);
    client.Disconnect(0);
}

}  // namespace

void StartTradingHall() {
    const String entry = SystemOptions().Text("TradeHallReg");
    if (entry.IsEmpty()) return;
    const TRegistryKey key(HKEY_LOCAL_MACHINE, kUninstallKey + entry, TRegistryKey::Access::Read);
    const String program = key.ReadString("ExeFullPath");
    if (!program.IsEmpty()) ShellOpen("open", program, "tray", ExtractFilePath(program));
}

// The work item owns the client and the certificate, so it may outlive the window. The certificate is made here, since
// it reads the settings that the window goes on reading while the item runs.
void QueueConnectionWarmUp() {
    const auto commClient = NetworkEntry().AsyncSslInft();
    if (!commClient) return;
    QueueLongWorkItem([commClient, certInfo = DefaultCertInfo()] { WarmUp(*commClient, certInfo); });
}
