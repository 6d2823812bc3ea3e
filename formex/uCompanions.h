// How the extended window talks to the programs beside it: the hand-over record and the market-data button, the window
// messages it takes and sends, the host's command line, the companion programs that the registry names, the trading
// hall's account callback and the online service.
#pragma once

#include <optional>

#include "formex/uExAccounts.h"
#include "formex/uLoginKinds.h"
#include "frame/intf/uHostExports.h"
#include "runtime/base/uSystem.h"
#include "runtime/ui/uApplication.h"

// WM_COPYDATA between the window and the market-data program, and to the message client.
inline constexpr WPARAM kCopyDataTag = 20080808;
inline constexpr ULONG_PTR kCopyDataCommand = 1;
inline constexpr ULONG_PTR kCopyDataMarketOnly = 11;
inline constexpr char kMarketOnlyNotice[] = "00000001";
inline constexpr char kTradeRunParamMessage[] = "Trade-Run-Param";
inline constexpr char kMessageClientClass[] = "AfxFrameOrView42";

// The registry, under HKEY_LOCAL_MACHINE, read only.
inline constexpr char kMessageClientKey[] = "SOFTWARE\\RuvUvov\\VereZevere";
inline constexpr char kMessageClientValue[] = "wbzq";
inline constexpr char kMessageClientProgram[] = "verezevere.exe";
inline constexpr char kSecurityScanKey[] = "SOFTWARE\\SecurityScan";
inline constexpr char kSecurityScanValue[] = "ProcessPath";

// What a WM_COPYDATA text asks; only the whole text counts, in any case.
enum class TCopyDataCommand { None, Close, Top };
TCopyDataCommand CopyDataCommandOf(const COPYDATASTRUCT& data);

// The host's command line, each argument trimmed.
HWND GetHQWndParam(const TStringArray& arguments);  // the first argument with "HQWND"; 0 when it is no number
String TradeRunParamOf(const TStringArray& arguments, const String& name);  // name=value, the name in any case
// The part after the last "\" and before the last ".": empty for a name without ".".
String ExtractFileStem(const String& fileName);
// The command line of a program that the registry names. A bare path that holds a blank is quoted, so that the blank
// ends neither the program's name nor starts another; any other value, quoted already or with its arguments, is the
// command line as it stands.
String CommandLineOf(const String& registryValue);

struct TCompanionControls {
    TComboBox& cbBusiness;
    TComboBox& cbAccount;
    TComboBox& cbHQHome;
    TSpeedButton& btnHQ;
    TSpeedButton& btnTraderAndHQ;
    TBitBtn& btnOnLine;
};

// The online-service library; its export is cleared with it.
class TOnlineService {
public:
    void Load();  // from the application folder
    void Free();
    void Call(const String& title) const;  // nothing without the export

private:
    TLibrary FOnlineServiceLib;
    decltype(api::CallLvOnlineService)::Function* FCallLvOnlineService = nullptr;
};

// Takes back the trading hall's account callback when it goes.
class THallAccountRegistration {
public:
    THallAccountRegistration() = default;
    THallAccountRegistration(const THallAccountRegistration&) = delete;
    THallAccountRegistration& operator=(const THallAccountRegistration&) = delete;
    ~THallAccountRegistration();
    void Register(THallAccountCallback callback);  // code 131, in place of an earlier one

private:
    bool FRegistered = false;
};

class TCompanions {
public:
    TCompanions(TExLogin& login, TExLoginProcess& process, TExAccounts& accounts, TLoginKinds& kinds,
                const TCompanionControls& controls, IExWindow& window);

    // The window's message handling: the login-progress message goes to `progress`, "Trade-Run-Param" and
    // WM_COPYDATA are handled here. False for every other message.
    bool HandleMessage(TMessage& message, const std::function<void(const String& payload)>& progress);
    // Installed on the application's window from set-up until the window goes.
    void InstallMainWindowHook();

    void FormShow();  // the window's handle to the market-data side
    TLoginResult BuildLoginResult() const;
    void HandOver(TLoginResult record) const;  // SendLoginInfo
    void btnHQClick();
    void btnOnLineClick() const { FOnlineService.Call(FLogin.Options().Text("Title")); }
    TOnlineService& OnlineService() { return FOnlineService; }

    String GetTradeRunParam() const;
    void SendHandleToHQ() const;
    void NotifyMessageClient(bool flag) const;
    void StartMessageClient(const String& setting);
    void StartSecurityScan(const String& setting);
    bool SecurityScanStarted() const { return FSecurityScanStarted; }
    void RegisterHallAccounts();  // OnHallAccountInfo as the callback of code 131
    void OnHallAccountInfo(int count, const String& stream, bool isDefault);

private:
    void TradeRunParamReceived(WPARAM businessId);
    void CopyDataReceived(const TMessage& message);
    static HWND FindMessageClientWindow();

    TExLogin& FLogin;
    TExLoginProcess& FProcess;
    TExAccounts& FAccounts;
    TLoginKinds& FKinds;
    TCompanionControls FControls;
    IExWindow& FWindow;
    TOnlineService FOnlineService;
    THallAccountRegistration FHallAccounts;
    std::optional<TMainWindowHook> FMainWindowHook;
    bool FSecurityScanStarted = false;
    bool FMsgClientStarted = false;
};
