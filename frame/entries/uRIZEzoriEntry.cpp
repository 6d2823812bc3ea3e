#include "frame/entries/uRIZEzoriEntry.h"

#include <objbase.h>

#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizParamEntry.h"
#include "runtime/base/uException.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kServiceSection[] = "UVT_Operate_URL";
constexpr char kInstallationSection[] = "UVT_Config";

constexpr int kVariableIndex = 1;
constexpr int kEventScope = 1;
constexpr int kClientScope = 3;
constexpr int kTrackTimeoutMs = 1000;
constexpr int kTrackBufferSize = 264;

constexpr const char* kOpenModeNames[] = {"点击", "快捷键", "菜单"};
// The library's number of each TProxyKind.
constexpr int kLibraryProxyKinds[] = {3, 2, 4, 0, 0, 3};

// The anonymous id of this installation, made on the first run.
String InstallationUserId() {
    const TIniFile file(SystemConst().AppPath() + "RAROzodaZuva.ini");
    String userId = file.ReadString(kInstallationSection, "UserID");
    if (!userId.IsEmpty()) return userId;

    GUID guid{};
    CoCreateGuid(&guid);
    for (const BYTE byte : guid.Data4) userId += "00" + EncodeHex(RecordBytes(byte));
    file.WriteString(kInstallationSection, "UserID", userId);
    return userId;
}

}  // namespace

TRIZEzoriEntry::~TRIZEzoriEntry() {
    if (FTracker <= 0) return;
    DestroyTracker();
    TrackFinalize();
}

void TRIZEzoriEntry::AfterCreate() {
    const TIniFile service(SystemConst().AppPath() + "RIZEzori.ini");
    const String apiUrl = service.ReadString(kServiceSection, "APIUrl");
    if (apiUrl.IsEmpty()) return;

    SetProxy();
    TrackInit();
    FTracker = CreateTracker();
    SetTrackerOption("apiUrl", apiUrl);
    SetTrackerOption("idsite", service.ReadString(kServiceSection, "IDSite"));
    SetTrackerOption("url", service.ReadString(kServiceSection, "URL"));
    SetTrackerOption("tokenAuth", service.ReadString(kServiceSection, "tokenAuth"));
    SetTrackerOption("userId", InstallationUserId());
    SetCustomVariable("客户端版本", service.ReadString(kServiceSection, "Version"), kClientScope);
}

void TRIZEzoriEntry::TrackEvent(TOpenMode mode, const String& pageTitle, bool flag) const {
    if (FTracker <= 0) return;
    SetTrackerOption("pageTitle", pageTitle);
    SetCustomVariable("打开方式", TableEntry(kOpenModeNames, mode), kEventScope);
    DoTrack(flag);
}

bool TRIZEzoriEntry::TrackInit() const { return Call(api::Uvt_Track_Init, -1, SystemConst().AppPath().CStr()) == 0; }

bool TRIZEzoriEntry::SetTrackerOption(const char* name, const String& value) const {
    return Call(api::Uvt_Track_SetTrackerOption, -1, FTracker, name, value.CStr()) == 0;
}

bool TRIZEzoriEntry::SetCustomVariable(const char* name, const String& value, int scope) const {
    return Call(api::Uvt_Track_SetCustomVariable, -1, FTracker, kVariableIndex, name, value.CStr(), scope) == 0;
}

bool TRIZEzoriEntry::DoTrack(bool flag) const {
    char buffer[kTrackBufferSize] = {};
    return Call(api::Uvt_Track_DoTrack, -1, FTracker, buffer, flag, kTrackTimeoutMs) == 0;
}

void TRIZEzoriEntry::SetProxy() const {
    const Intf<ICommConfig> config =
        GetSystemParam().Try(&IAccountParam::GetConnectOptions).Try(&IConnectOptions::GetCurrent);
    if (!config || config->GetProxyKind() == pkNoProxy) return;

    TTrackProxy proxy{};
    const Finally wipe([&] { SecureZeroMemory(&proxy, sizeof proxy); });
    proxy.Kind = TableEntry(kLibraryProxyKinds, config->GetProxyKind());
    FillField(proxy.Host, config->GetProxyHost());
    proxy.Port = config->GetProxyPort();
    FillField(proxy.UserName, config->GetProxyUserName());
    FillField(proxy.Password, config->GetProxyPassword());
    Run(api::Uvt_Track_SetProxy, &proxy);
}
