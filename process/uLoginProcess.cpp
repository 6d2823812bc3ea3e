#include "process/uLoginProcess.h"

#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uCertMngEntry.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/services/uLoginResult.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"
#include "process/uAuthLogin.h"
#include "process/uCertRequests.h"
#include "process/uClientRights.h"
#include "process/uConfigFileUpdate.h"
#include "process/uLinkedLogin.h"
#include "process/uLoginConfirm.h"
#include "process/uRiskProcessing.h"
#include "process/uRoad.h"
#include "process/uSaveAccount.h"
#include "process/uServiceCheck.h"
#include "process/uSignCheck.h"
#include "process/uSmsPassword.h"
#include "process/uTokenCheck.h"
#include "process/uTradeConnection.h"
#include "process/uTradeLogin.h"
#include "process/uTradeLoginRequest.h"
#include "process/uVersionCheck.h"
#include "process/uWeakEnvironment.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kLoginLogSource[] = "uLoginProcess Login";
constexpr char kFundAccountType[] = "zj";

// Runs a step between two lines of the debug log. A failed step leaves only the first.
bool Logged(const String& name, const std::function<bool()>& step) {
    WriteLog(kLoginLogSource, "Before " + name);
    if (!step()) return false;
    WriteLog(kLoginLogSource, "After " + name);
    return true;
}

}  // namespace

bool TLoginProcess::Login() { return RunLogin(Presence::AtWindow); }
bool TLoginProcess::LoginInBackground() { return RunLogin(Presence::InBackground); }

bool TLoginProcess::CheckAccount() {
    TRoad road(*this, Release::CookieAndConnectionOnFailure);
    return road.Run([&] {
        return ReachTradeServer(*this) && Logged("CheckRSAKey", [&] { return CheckTokenIfAny(); })
            && Logged("CheckUpdate", [&] { return CheckUpdate(*this); })
            && DoTradeLogin(*this, "正在校验账号...", reqPreLogin, Silence::No) && SaveIfNew();
    });
}

bool TLoginProcess::GetFundAccount() {
    TRoad road(*this, Release::ConnectionOnFailure);
    return road.Run([&] {
        if (!ConnectTradeServer(*this)) return false;
        if (!DoTradeLogin(*this, "正在查询资金账号...", reqPreLogin, Silence::No)) return false;
        WriteLog("uLoginProcess GetFundAccount", "After TradeLogin");
        if (IsCancelled()) return false;
        SwitchToFundAccount();
        return true;
    });
}

bool TLoginProcess::LoginTrialUser() {
    TRoad road(*this, Release::CookieAndConnection);
    return road.Run([&] {
        const bool accepted = GetServerList(*this, {}, GetPassword()) && ConnectTradeServer(*this) && CheckTokenIfAny()
            && CheckUpdate(*this) && CheckTrialUser();
        if (!accepted) return false;
        SaveLoginAccount(*this);
        NotifyNewLogin();
        NotifyLoginInfo();
        return true;
    });
}

bool TLoginProcess::ConnectAndCheckUpdate() {
    if (Options().IsOff("IsUpdateCheck")) return true;
    TRoad road(*this, Release::CookieAndConnection);
    return road.Run([&] {
        if (!ReachTradeServer(*this) || !CheckTokenIfAny() || !CheckUpdate(*this)) return false;
        NotifyNewLogin();
        return true;
    });
}

// The connection may be the linked account's, so it is not this road's to close.
bool TLoginProcess::LoginLinkedAccount(String& errorText) {
    TRoad road(*this, Release::Nothing, Start::AsItIs);
    return road.Run([&] { return LoginUnderLinkedAccount(*this, errorText); });
}

bool TLoginProcess::AuthLogin() {
    TRoad road(*this, Release::OpenConnectionOnFailure);
    return road.Run([&] { return AuthenticateMember(*this); });
}

void TLoginProcess::GetTokenChallengeCode(String& code) {
    code = {};
    RunErrand([&] { code = FetchChallengeCode(*this); });
}

void TLoginProcess::SyncDynamicPassword(const String& prompt) {
    RunErrand([&] { SyncToken(*this, prompt); });
}

void TLoginProcess::RequestSmsPassword() {
    RunErrand([&] { SendSmsPassword(*this); });
}

void TLoginProcess::ManageMachineCode() {
    RunErrand([&] {
        ShowProgress(" ");
        CertMngEntry().DoMachineCodeManager(Account(), this);
    });
}

bool TLoginProcess::SendTradeLogin() { return DoStandAloneLogin(*this); }
bool TLoginProcess::SendPreLoginRequest() { return DoTradeLogin(*this, " ", reqPreLogin, Silence::No); }

bool TLoginProcess::QueryClientRights(const String& status, const String& rightsIndex, const String& rightName,
                                      bool showErrors) {
    return ::QueryClientRights(*this, status, rightsIndex, rightName, showErrors);
}

bool TLoginProcess::ChangeClientRights(const String& rightsIndex, const String& actionText, const String& rightName,
                                       int itemId) {
    return ::ChangeClientRights(*this, rightsIndex, actionText, rightName, itemId);
}

bool TLoginProcess::CheckCertificate() { return ::CheckCertificate(*this); }
bool TLoginProcess::BindCertificate() { return ::BindCertificate(*this); }
bool TLoginProcess::ActivateCertificate() { return ::ActivateCertificate(*this); }

bool TLoginProcess::StartServiceCheck(const String& branchNo, const String& fundAccount, const String& cookie) {
    RunServiceCheck(*this, branchNo, fundAccount, cookie);
    return true;
}

Intf<ILoginProcess> TLoginProcess::NewChildProcess() const { return MakeIntf<TLoginProcess>(); }

bool TLoginProcess::RunLogin(Presence presence) {
    DropMobileCertificate();
    TRoad road(*this, Release::CookieAndOpenConnectionOnFailure);
    return road.Run([&] {
        return ReachTradeServer(*this) && PrepareLogin(presence) && TradeLogin(presence) && RunDuties(presence)
            && CompleteLogin(presence);
    });
}

// Unless the cell insists, a re-login does not ask for the mobile certificate a second time.
void TLoginProcess::DropMobileCertificate() {
    if (!IsReLogin() || GetSecType() != stMobileCert || Options().Number("MobileCertReLoginType", 0) != 0) return;
    Account()->SetSecType(stNone);
    SetEntrustSafety(EntrustSafetyOf(stNone));
    Account()->SetCertInfo(DefaultCertInfo());
}

bool TLoginProcess::PrepareLogin(Presence presence) {
    if (!Logged("CheckRSAKey", [&] { return CheckTokenIfAny(); })) return false;
    Logged("ProcessConfigFileUpdate", [&] {
        ProcessConfigFileUpdate(*this);
        return true;
    });
    if (presence == Presence::InBackground) return true;

    CheckWeakEnvironment(*this);
    // An update would end the program under the accounts that are trading already.
    const bool trading = AccountManager().Try(&IAccountMgr::IsTradeLoggedIn);
    return Logged("CheckUpdate", [&] { return trading || CheckUpdate(*this); });
}

bool TLoginProcess::TradeLogin(Presence presence) {
    const Silence silence = presence == Presence::InBackground ? Silence::Yes : Silence::No;
    return FetchRandomCodeIfAsked(*this, silence)
        && DoTradeLogin(*this, "正在交易登录...", GetTradeLoginItemId(*this), silence);
}

bool TLoginProcess::RunDuties(Presence presence) {
    const bool atWindow = presence == Presence::AtWindow;
    if (!CheckClientRights(*this) || (atWindow && !ProcRiskAfterLogin(*this)) || !CloseNoCertRight(*this)) return false;
    if (Options().IsOn("NeedUpdateConfig")) UpdatePersonalConfig(*this);
    if (!IsReLogin() && Options().IsOn("LoginCheckService")) {
        RunServiceCheck(*this, Account()->GetBranchNo(), Account()->GetFundAccount(), Account()->GetCookie());
    }
    if (IsCancelled() || (atWindow && !LoginConfirm(*this))) return false;
    WriteLog(kLoginLogSource, "After LoginConfirm");
    return true;
}

bool TLoginProcess::CompleteLogin(Presence presence) {
    if (IsReLogin()) {
        Account()->NotifyReLogin(kLinkUsable);
    } else {
        SaveLoginAccount(*this);
        if (presence == Presence::AtWindow) NotifyNewLogin();
    }
    Account()->SetAuthenticated(true);
    return CheckSignLogin(*this);
}

bool TLoginProcess::CheckTokenIfAny() { return !IsTokenLogin() || CheckRSAKey(*this); }

bool TLoginProcess::SaveIfNew() {
    if (!IsReLogin()) SaveLoginAccount(*this);
    return true;
}

bool TLoginProcess::CheckTrialUser() {
    ShowProgress("正在校验试用用户...");
    return BizContnrIntf().Try(&IBizContnr::CheckTrialUser, GetAccountContent(), FromMemoryForm(GetPassword()));
}

void TLoginProcess::SwitchToFundAccount() {
    const auto valueIn = [this](auto getList) {
        return Options().Try(getList).Try(&INVConfigList::ValueOf, kFundAccountType);
    };
    SetAccountContent(Account()->GetFundAccount());
    SetInputContent(valueIn(&IAccountParam::GetAccountTypeList));
    SetContentType(valueIn(&IAccountParam::GetContentTypes));
}

// The container gets the connection of a token login, whose code cannot be used again.
void TLoginProcess::NotifyNewLogin() {
    if (!Account()->NotifiesContainer()) return;
    BizContnrIntf().Try(&IBizContnr::SetCurrentLogin, IsTokenLogin() ? Connection() : nullptr);
}

void TLoginProcess::NotifyLoginInfo() {
    BizContnrIntf().Try(&IBizContnr::Notify, ncLoginInfo, RecordBytes(MarketOnlyResult(GetAccountContent(), utTrader)));
}

void TLoginProcess::RunErrand(const std::function<void()>& errand) {
    TRoad road(*this, Release::Connection, Start::Uncancelled);
    road.Run([&] {
        if (!ReachTradeServer(*this)) return false;
        errand();
        return true;
    });
}
