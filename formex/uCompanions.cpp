#include "formex/uCompanions.h"

#include <algorithm>
#include <cstring>

#include "forms/shared/uLoginProgress.h"
#include "frame/core/uGlobalFunc.h"
#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/entries/uRIZEzoriEntry.h"
#include "frame/services/uLoginResult.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uRegistry.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kHandlePrefix[] = "Handle=";
constexpr char kScanFileExtension[] = ".wb";
constexpr char kMessageClientMissingText[] = "消息客户端未安装或已损坏,请重新安装!";
constexpr char kHallLogSource[] = "OnHallAccountInfo";
constexpr char kHallAccountsTakenText[] = "HQJY_GetTradeAccountDef:$0088";
constexpr UINT kTopmostFlags = SWP_NOMOVE | SWP_NOSIZE;
constexpr int kDefaultHQHome = 1;

// The text goes without its terminating zero byte.
void SendCopyData(HWND target, WPARAM wParam, ULONG_PTR tag, const String& text) {
    COPYDATASTRUCT data{tag, static_cast<DWORD>(text.Length()), const_cast<char*>(text.CStr())};
    SendMessageW(target, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&data));
}

String ReadMachineValue(const String& key, const String& name) {
    return TRegistryKey(HKEY_LOCAL_MACHINE, key, TRegistryKey::Access::Read).ReadString(name);
}

// Only the whole records that the stream holds, however many the count claims.
std::vector<TOpenIdAccount> ReadHallRecords(int count, const String& stream) {
    const int whole = std::min(count, stream.Length() / static_cast<int>(sizeof(TOpenIdAccount)));
    std::vector<TOpenIdAccount> records(std::max(whole, 0));
    if (!records.empty()) std::memcpy(records.data(), stream.CStr(), records.size() * sizeof(TOpenIdAccount));
    return records;
}

String HallRecordText(const TOpenIdAccount& record) {
    return "BusinessType=" + IntToStr(record.BusinessKind) + ",BranchNo=" + FieldText(record.BranchNo)
        + ",FuncAccount=" + FieldText(record.Account);
}

}  // namespace

void TOnlineService::Load() {
    FOnlineServiceLib = TLibrary(SystemConst().AppPath() + kOnlineServiceLibrary);
    FCallLvOnlineService = Resolve(FOnlineServiceLib.Handle(), api::CallLvOnlineService);
}

void TOnlineService::Free() {
    FCallLvOnlineService = nullptr;
    FOnlineServiceLib = TLibrary();
}

void TOnlineService::Call(const String& title) const {
    if (FCallLvOnlineService) FCallLvOnlineService("", title.CStr());
}

THallAccountRegistration::~THallAccountRegistration() {
    if (FRegistered) BizContnrEntry().ServiceCheckIntf().Try(&IServiceCheck::RegisterCallback, scHallAccounts, nullptr);
}

// A second registration replaces the first one, so one taking back covers both.
void THallAccountRegistration::Register(THallAccountCallback callback) {
    const auto serviceCheck = BizContnrEntry().ServiceCheckIntf();
    if (!serviceCheck) return;
    serviceCheck->RegisterCallback(scHallAccounts, std::move(callback));
    FRegistered = true;
}

TCompanions::TCompanions(TExLogin& login, TExLoginProcess& process, TExAccounts& accounts, TLoginKinds& kinds,
                         const TCompanionControls& controls, IExWindow& window)
    : FLogin(login), FProcess(process), FAccounts(accounts), FKinds(kinds), FControls(controls), FWindow(window) {
    FControls.btnHQ.OnClick = [this] { btnHQClick(); };
    FControls.btnOnLine.OnClick = [this] { btnOnLineClick(); };
}

bool TCompanions::HandleMessage(TMessage& message, const std::function<void(const String& payload)>& progress) {
    if (message.Msg == GetLoginProgressMsg()) {
        progress(ReadLoginPayload(message));
    } else if (message.Msg == GetTradeRunParamMsg()) {
        TradeRunParamReceived(message.WParam);
    } else if (message.Msg == WM_COPYDATA) {
        CopyDataReceived(message);  // consumed, whatever it holds
    } else {
        return false;
    }
    return true;
}

void TCompanions::InstallMainWindowHook() {
    FMainWindowHook.emplace([this](TMessage& message) {
        if (message.Msg != GetTradeRunParamMsg()) return false;
        TradeRunParamReceived(message.WParam);
        return true;
    });
}

// Switching the stay-on-top style on and at once off again brings the window to the front.
void TCompanions::TradeRunParamReceived(WPARAM businessId) {
    const HWND handle = FWindow.WindowHandle();
    if (!(GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
        SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, kTopmostFlags);
        SetWindowPos(handle, HWND_NOTOPMOST, 0, 0, 0, 0, kTopmostFlags);
    }
    FLogin.FBusinessId = businessId ? IntToStr(static_cast<int64_t>(businessId)) : String();
    FAccounts.LoadBusinessTypes();
    if (IsIconic(handle)) Application().Restore();
}

void TCompanions::CopyDataReceived(const TMessage& message) {
    if (message.WParam != kCopyDataTag || !message.LParam) return;
    switch (CopyDataCommandOf(*reinterpret_cast<const COPYDATASTRUCT*>(message.LParam))) {
        case TCopyDataCommand::Close: Application().Terminate(); break;
        case TCopyDataCommand::Top:
            SetWindowPos(FWindow.WindowHandle(), HWND_TOPMOST, 0, 0, 0, 0, kTopmostFlags | SWP_SHOWWINDOW);
            break;
        case TCopyDataCommand::None: break;
    }
}

void TCompanions::FormShow() {
    BizContnrEntry().HQInitInfoTransIntf().Try(&IHQInitInfoTrans::SetLoginWindow, FWindow.WindowHandle());
}

TLoginResult TCompanions::BuildLoginResult() const {
    const int userType = FLogin.GetLoginUserType();
    if (userType == utHQ || userType == utGuest) return MarketOnlyResult(FLogin.RealAccount(), userType);
    TLoginResult record =
        TradeAccountResult(FLogin.FAccount, userType, {.LogonToken = true, .BusinessKind = true, .ClientId = true});
    record.InfoKind = likTradeAccount;
    record.UserType = userType;
    return record;
}

void TCompanions::HandOver(TLoginResult record) const {
    BizContnrEntry().HQInitInfoTransIntf().Try(&IHQInitInfoTrans::SendLoginInfo, FWindow.WindowHandle(), record);
}

void TCompanions::btnHQClick() {
    const auto handOver = [this] {
        const auto channel = BizContnrEntry().HQInitInfoTransIntf();
        if (!channel) return;
        if (FControls.cbHQHome.Visible()) channel->SetHQHome(StrToIntDef(FProcess.ChosenHQHomeCode(), kDefaultHQHome));
        TLoginResult record = BuildLoginResult();
        channel->SendLoginInfo(FWindow.WindowHandle(), record);
    };
    const auto manager = AccountManager();
    if (manager && manager->IsTradeLoggedIn()) {
        manager->SetTradeLoggedIn(false);
        FKinds.SelectUserTypeButton(FControls.btnTraderAndHQ);
        // The manager's current account from before the window put its own, empty one in its place: the one that
        // holds the trade login, which the market-data side is told of.
        if (FLogin.FKeptAccount) FLogin.FAccount = FLogin.FKeptAccount;
        if (!FWindow.IsShownModally()) handOver();
        return;
    }
    RIZEzoriEntry().TrackEvent(omClick, "独立行情", true);
    FKinds.SelectUserTypeButton(FControls.btnHQ);
    if (FLogin.Options().IsOn("OnlyHQNeedCheckAccount")) return;  // the market-data login checks the account
    FWindow.EnableInputs(false);
    // A connection that throws is reported, and the window is given back: market data has not been reached.
    bool connected = false;
    RunGuarded([&] {
        if (const auto& loginProcess = FProcess.GetLoginProcess()) {
            loginProcess->SetOwnerWindow(FWindow.WindowHandle());
            loginProcess->SetAccount(FLogin.FAccount);
            loginProcess->SetProcessControl(&FWindow.ProcessControl());
            loginProcess->ConnectAndCheckUpdate();
        }
        connected = true;
    });
    if (!connected) {
        FWindow.EnableInputs(true);
        return;
    }
    if (FWindow.IsShownModally()) {
        FWindow.SetWindowResult(mrYes);
    } else if (!FLogin.FExiting) {
        handOver();
    }
    NotifyMessageClient(false);
}

String TCompanions::GetTradeRunParam() const {
    const String value = BizContnrIntf().Try(&IBizContnr::GetTradeRunParam);
    if (!value.IsEmpty()) return value;
    const String name = SystemOptions().Text("TradeRunParam");
    return name.IsEmpty() ? String() : TradeRunParamOf(CommandLineArguments(), name);
}

void TCompanions::SendHandleToHQ() const {
    const HWND marketData = GetHQWndParam(CommandLineArguments());
    if (!marketData) return;
    const auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(FWindow.WindowHandle()));
    SendCopyData(marketData, kCopyDataTag, kCopyDataCommand, kHandlePrefix + IntToStr(handle));
}

void TCompanions::NotifyMessageClient(bool flag) const {
    if (!FMsgClientStarted) return;
    const HWND client = FindMessageClientWindow();
    if (!client) return;
    if (flag) {
        if (FLogin.FAccount)
            BizContnrEntry().QueryUserRight().Try(&IQueryUserRight::QueryRight, FWindow.WindowHandle(),
                                                  FLogin.FAccount->GetClientId());
    } else {
        SendCopyData(client, reinterpret_cast<WPARAM>(FWindow.WindowHandle()), kCopyDataMarketOnly, kMarketOnlyNotice);
    }
}

HWND TCompanions::FindMessageClientWindow() { return FindWindowA(kMessageClientClass, nullptr); }

void TCompanions::StartMessageClient(const String& setting) {
    FMsgClientStarted = false;
    if (setting.IsEmpty() || setting == "0") return;
    const String folder = ReadMachineValue(kMessageClientKey, kMessageClientValue);
    if (!folder.IsEmpty()) FMsgClientStarted = StartProgram(CommandLineOf(folder + kMessageClientProgram), SW_HIDE);
    if (!FMsgClientStarted) ShowMsg(mkInformation, kMessageClientMissingText, FWindow.WindowHandle());
}

// The scanner is told the file that belongs to the host program: its folder and stem, with ".wb".
void TCompanions::StartSecurityScan(const String& setting) {
    FSecurityScanStarted = false;
    if (setting.IsEmpty() || setting == "0") return;
    const String scanner = ReadMachineValue(kSecurityScanKey, kSecurityScanValue);
    if (scanner.IsEmpty()) return;
    const String host = ModuleFileName();
    const String scanFile = ExtractFilePath(host) + ExtractFileStem(host) + kScanFileExtension;
    FSecurityScanStarted = StartProgram(CommandLineOf(scanner) + " " + QuoteArgument(scanFile), SW_HIDE);
}

void TCompanions::RegisterHallAccounts() {
    FHallAccounts.Register(
        [this](int count, const String& stream, bool isDefault) { OnHallAccountInfo(count, stream, isDefault); });
}

void TCompanions::OnHallAccountInfo(int count, const String& stream, bool isDefault) {
    if (isDefault) {
        WriteLog(kHallLogSource, "AccountDef: True");
        if (stream.IsEmpty() || count < 1) return;
        WriteLog(kHallLogSource, "AccountDef: read begin");
        const auto records = ReadHallRecords(1, stream);
        if (records.empty()) return;
        const TOpenIdAccount& record = records.front();
        WriteLog(kHallLogSource, "AccountDef " + HallRecordText(record));
        if (FAccounts.SelectedBusinessKind() == record.BusinessKind) return;
        const int index = FControls.cbBusiness.IndexOfObject(record.BusinessKind);
        if (index < 0) return;
        FControls.cbBusiness.SetItemIndex(index);
        FAccounts.cbBusinessChange();
        if (FControls.cbAccount.ItemCount() > 0) {
            FControls.cbAccount.SetItemIndex(0);
            FAccounts.cbAccountSelect();
        }
        return;
    }
    WriteLog(kHallLogSource, "AccountDef: False");
    FLogin.FOpenIdAccounts = ReadHallRecords(count, stream);
    for (const TOpenIdAccount& record : FLogin.FOpenIdAccounts) WriteLog(kHallLogSource, HallRecordText(record));
    if (FLogin.FOpenIdAccounts.empty()) return;
    TComboBox& businesses = FControls.cbBusiness;
    for (int i = businesses.ItemCount() - 1; i >= 0; --i) {
        const auto kind = businesses.ItemObject(i);
        const bool offered = std::any_of(FLogin.FOpenIdAccounts.begin(), FLogin.FOpenIdAccounts.end(),
                                         [kind](const TOpenIdAccount& record) { return record.BusinessKind == kind; });
        if (!offered) businesses.DeleteItem(i);
    }
    if (businesses.ItemCount() > 0) businesses.SetItemIndex(0);
    FAccounts.cbBusinessChange();
    if (FControls.cbAccount.ItemCount() > 0) FControls.cbAccount.SetItemIndex(0);
    FAccounts.cbAccountSelect();
    WriteLog(kHallLogSource, kHallAccountsTakenText);
    BizContnrEntry().ServiceCheckIntf().Try(&IServiceCheck::RegisterCallback, scDefaultHallAccount, nullptr);
}
