// The exports that log a user in with a window.
#include "formex/ufrmLoginBaseEx.h"
#include "forms/ufrmLoginBase.h"
#include "forms/ufrmLoginWB.h"
#include "forms/ufrmLoginZR.h"
#include "forms/ufrmMutiLoginTest.h"
#include "forms/ufrmQNLogin.h"
#include "forms/ufrmRSAKeyLogin.h"
#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uSysAPIsEntry.h"
#include "frame/intf/uModuleExports.h"
#include "frame/services/uLoginResult.h"
#include "frame/services/uSystemFunc.h"
#include "module/uExportGuard.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uApplication.h"

namespace {

struct TLoginCall {
    TUserTypes UserTypes;
    TLoginParam* Param;  // may be null; the standard window does not read it
    TLoginResult& Res;
};

bool InitCommStarted = false;

template <class Window>
void StartInitCommOnce(Window& window) {
    if (!std::exchange(InitCommStarted, true)) window.StartInitComm();
}

// Only the first login of a host that also shows market data leaves its window open.
bool IsModeless(TUserTypes userTypes) {
    const auto manager = AccountManager();
    return OptionsOf(manager.Try(&IAccountMgr::GetCurrentAccount)).IsOn("LoginShowHQInitInfo")
        && !userTypes.IsOnly(utTrader) && manager->GetLoggedInCount() == 0;
}

TLoginReturn RunModal(TfrmLoginBase& window, TLoginResult& res) {
    const String kind = FieldText(res.BusinessKindText);
    if (!kind.IsEmpty()) window.SelectBusinessKind(StrToIntDef(kind, bkNone));
    StartInitCommOnce(window);
    switch (window.ShowModal()) {
        case mrOk:
            if (!window.LoginSucceeded() || !window.Account()) return lrFailed;
            window.Account()->SetLoggedIn(true);
            res = TradeAccountResult(window.Account(), window.GetUserTypeSetting(),
                                     {.LogonToken = true, .ClientId = true});
            return lrLoggedIn;
        case mrYes: res = MarketOnlyResult(window.GetAccountText(), window.GetUserTypeSetting()); return lrMarketOnly;
        default: return lrFailed;
    }
}

// For the standard window and its editions.
template <class Window>
TLoginReturn LoginWithForm(const TLoginCall& call) {
    std::unique_ptr<TfrmLoginBase> window = CreateForm<Window>(call.UserTypes);
    if (Application().Terminated()) return lrFailed;
    if (!IsModeless(call.UserTypes)) return RunModal(*window, call.Res);
    StartInitCommOnce(*window);
    window->Show();
    Application().Adopt(std::move(window));
    return lrModeless;
}

// A modeless extended window that only logs in for market data is moved out of sight.
constexpr int kOutOfSight = -1000;

TOptions CurrentOptions() { return OptionsOf(AccountManager().Try(&IAccountMgr::GetCurrentAccount)); }

// The extended window also leaves itself open when a trade account has logged in before.
bool IsModelessEx(TUserTypes userTypes) {
    const auto manager = AccountManager();
    return CurrentOptions().IsOn("LoginShowHQInitInfo") && !userTypes.IsOnly(utTrader)
        && (manager->GetLoggedInCount() == 0 || manager->IsTradeLoggedIn());
}

// The extended window of one call: the call holds it, or the application does in its form mode. It goes when the call
// ends, unless it was left open.
class TExWindowOfCall {
public:
    TExWindowOfCall() {
        if (BizContnrIntf().Try(&IBizContnr::IsAppFormMode)) {
            FWindow = &Application().CreateForm<TfrmLoginBaseEx>();
            FOwnedByApplication = FWindow;
        } else {
            FHeld = CreateForm<TfrmLoginBaseEx>();
            FWindow = FHeld.get();
        }
    }
    TExWindowOfCall(const TExWindowOfCall&) = delete;
    TExWindowOfCall& operator=(const TExWindowOfCall&) = delete;
    ~TExWindowOfCall() {
        if (TForm* window = FOwnedByApplication.Get()) Application().FreeComponent(*window);
    }

    TfrmLoginBaseEx& operator*() const { return *FWindow; }
    TfrmLoginBaseEx* operator->() const { return FWindow; }
    void LeaveOpen() {
        if (FHeld) Application().Adopt(std::move(FHeld));
        FOwnedByApplication = nullptr;
    }

private:
    std::unique_ptr<TfrmLoginBaseEx> FHeld;
    TfrmLoginBaseEx* FWindow = nullptr;
    TWeak<TForm> FOwnedByApplication;
};

TLoginReturn LoginWithFormEx(const TLoginCall& call) {
    if (!call.Param) return lrFailed;
    TExWindowOfCall window;
    window->InitLoginForm(call.UserTypes, *call.Param);
    if (IsModelessEx(call.UserTypes)) {
        StartInitCommOnce(*window);
        window->Show();
        if (CurrentOptions().Text("AutoHQ") == "2") window->SetLeft(kOutOfSight);
        window.LeaveOpen();
        return lrModeless;
    }
    StartInitCommOnce(*window);
    const TModalResult result = window->ShowModal();
    const Intf<IAccount>& account = window->Account();
    const int userType = window->GetLoginUserType();
    switch (result) {
        case mrOk:
            if (!window->LoginSucceeded() || !account) return lrFailed;
            if (userType != utHQ) account->SetLoggedIn(true);
            call.Res = TradeAccountResult(account, userType, {.LogonToken = true, .ClientId = true});
            call.Param->LoggedAccount = account->GetFundAccount();
            return lrLoggedIn;
        case mrYes: call.Res = MarketOnlyResult(window->GetAccountText(), userType); return lrMarketOnly;
        default: return lrFailed;
    }
}

using TWindowRoad = TLoginReturn (*)(const TLoginCall& call);

// By "LoginInterface".
constexpr TWindowRoad kWindowRoads[] = {
    LoginWithForm<TfrmLoginBase>,  // 0
    LoginWithForm<TfrmLoginZR>,    // 1
    LoginWithForm<TfrmLoginBase>,  // 2
    LoginWithForm<TfrmLoginWB>,    // 3
    LoginWithFormEx,               // 4
};

// A check that has passed is not repeated while the host runs.
bool CheckFileVersions(const TOptions& options) {
    const auto container = BizContnrIntf();
    if (container.Try(&IBizContnr::GetFileVerChecked)) return true;
    for (const auto& file : ItemsOf(options.List("FileVer"))) {
        if (SysAPIsEntry().CheckVer(SystemConst().AppPath() + file->GetCode(), file->GetItemValue())) continue;
        const String hint = file->GetValue("FailHint");
        if (!hint.IsEmpty()) ShowMsg(mkInformation, hint);
        return false;
    }
    container.Try(&IBizContnr::SetFileVerChecked, true);
    return true;
}

// Where "NeedQNLogin" asks for it, the member-account window comes first, and a login window opens only once the member
// account has logged in.
bool EnsureMemberLogin(const TOptions& options, IAccountMgr& manager) {
    const bool needed = options.IsOn("NeedQNLogin") && !manager.GetMemberAccount().Try(&IAccount::IsLoggedIn);
    return !needed || RunMemberLogin();
}

// The road of the configured window; null when no window may open.
TWindowRoad PrepareLogin() {
    SysAPIsEntry().InitDataBase();
    const auto manager = AccountManager();
    const auto account = manager.Try(&IAccountMgr::NewAccount);
    if (!account) return nullptr;
    const Finally giveBack([&] { manager->FreeAccount(account); });
    const TOptions options = OptionsOf(account);
    if (!CheckFileVersions(options)) return nullptr;
    const int choice = options.Number("LoginInterface", 0) % static_cast<int>(std::size(kWindowRoads));
    return EnsureMemberLogin(options, *manager) ? TableEntry(kWindowRoads, choice) : nullptr;
}

}  // namespace

extern "C" TLoginReturn WINAPI LoginWithParam(int userTypes, TLoginParam* param, TLoginResult* res) {
    return RunExport("LoginWithParam", lrFailed, [&] {
        const TWindowRoad road = res ? PrepareLogin() : nullptr;
        return road ? road({UserTypeSet(userTypes), param, *res}) : lrFailed;
    });
}

extern "C" TLoginReturn WINAPI Login(int userTypes, TLoginResult* res) {
    TLoginParam param;
    return LoginWithParam(userTypes, &param, res);
}

extern "C" int WINAPI DLLLogin() {
    return RunExport("DLLLogin", 0, [] {
        CreateForm<TfrmLoginBase>()->ShowModal();
        return 0;
    });
}

// A null account has nothing to authenticate.
extern "C" bool WINAPI RSAKeyLogin(IAccount* account) {
    return RunExport("RSAKeyLogin", false,
                     [&] { return account && CreateForm<TfrmRSAKeyLogin>(account)->ShowModal() == mrOk; });
}

extern "C" void WINAPI MutiLoginTest() {
    RunExport("MutiLoginTest", 0, [] {
        CreateForm<TfrmMutiLoginTest>()->ShowModal();
        return 0;
    });
}
