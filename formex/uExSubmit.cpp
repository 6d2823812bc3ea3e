#include "formex/uExSubmit.h"

#include <algorithm>

#include "formex/uAssureScaleWarning.h"
#include "forms/ufrmMDInfoDeal.h"
#include "frame/core/uGlobalFunc.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uCertMngEntry.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uRIZEzoriEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/entries/uSecurityEntry.h"
#include "frame/entries/uSettingsEntry.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uApplication.h"
#include "runtime/ui/uMessages.h"

namespace {

constexpr char kPrivacyNotice[] =
    "尊敬的用户：\r\n感谢您信任并使用青屿证券银帆网上交易系统，青屿证券股份有限公司非常重视您的隐私保护，我们将采取业内"
    "的标准技术和数据安全措施，保护您的个人信息安全。\r\n请您仔细阅读并充分理解使用软件过程中我们如何收集、使用、存储及"
    "共享您的个人信息，并勾选“已阅读并同意《隐私政策》”方可继续使用本软件。";
constexpr char kCorpInfoCaption[] = "客户资料完整性校验结果告知函";
constexpr int kCorpInfoKind = 2;
constexpr int kSafetyInfoKind = 1;

bool IsFundAccountType(const String& code) { return SameText(code, kFundAccountTypeCode); }

}  // namespace

TExSubmit::TExSubmit(TExLogin& login, TExLoginProcess& process, TExSecurity& security, TExAccounts& accounts,
                     TLoginKinds& kinds, TUsbKeys& usbKeys, TGmCertificates& gm, TCompanions& companions,
                     const TSubmitControls& controls, IExWindow& window)
    : FLogin(login),
      FProcess(process),
      FSecurity(security),
      FAccounts(accounts),
      FKinds(kinds),
      FUsbKeys(usbKeys),
      FGm(gm),
      FCompanions(companions),
      FControls(controls),
      FWindow(window) {
    FControls.btnLogin.OnClick = [this] { btnLoginClick(); };
    FControls.btnCertManage.OnClick = [this] { btnCertManageClick(); };
    FControls.btnMachineCodeManager.OnClick = [this] { btnMachineCodeManagerClick(); };
}

bool TExSubmit::Refuse(TWinControl& focus, const String& message, HWND owner) {
    ShowMsg(mkWarning, message, owner);
    focus.SetFocus();
    return false;
}

// The login kind is the pressed button's, and utNone with none pressed: the kind of an earlier attempt, such as the
// trial kind that a trial account type gave it, never carries over.
void TExSubmit::btnLoginClick() {
    if (FControls.chklvVip.Visible()) {
        FProcess.GetLoginProcess().Try(&ILoginProcess::SetSystemId, FControls.chklvVip.Checked() ? "2" : "");
    }
    if (FControls.chkReadOK.Visible() && !FControls.chkReadOK.Checked()) {
        ShowMsg(mkInformation, kPrivacyNotice);
        return;
    }
    FLogin.FLoginKind = FKinds.FirstActiveSlotIndex();
    if (FLogin.FLoginKind == utHall) {
        HallLogin();
        return;
    }
    if (FProcess.AccountTypeCode() == kTrialAccountTypeCode) FLogin.FLoginKind = utGuest;
    if (FLogin.FLoginKind == utGuest) {
        TrialLogin();
        return;
    }
    FLogin.FSubmitLogin = true;
    RunLoginPipeline();
}

void TExSubmit::btnCertManageClick() {
    FLogin.FSubmitLogin = false;
    RunLoginPipeline();
}

void TExSubmit::btnMachineCodeManagerClick() {
    const Finally status([this] { FWindow.SetStatusText({}); });
    if (const auto process = FProcess.SetUp(TSetUpFor::MachineCode)) process->ManageMachineCode();
}

// The trading hall's account is checked by the host's service checker; its boxes have no owner.
bool TExSubmit::HallLogin() {
    TComboBox& account = FControls.cbHallAccount;
    TEdit& password = FControls.edtHallPassword;
    TEdit& security = FControls.edtHallSecurity;
    const TOptions options = FLogin.Options();
    if (account.Text().IsEmpty()) return Refuse(account, "请输入用户名！", nullptr);
    if (password.Text().IsEmpty()) return Refuse(password, "请输入密码！", nullptr);
    if (!FSecurity.HallCheckCodeMatches(security.Text())) {
        if (!options.IsOn("NoPopCheckCodeError")) ShowMsgID(mkWarning, txtWrongCheckCode);
        FSecurity.NewHallCheckCode();
        security.SetFocus();
        if (options.IsOn("IsClearCheckCode")) {
            security.Clear();
        } else {
            security.SelectAll();
        }
        return false;
    }

    bool ok = false;
    String message;
    {
        FWindow.EnableInputs(false);
        FWindow.ShowProgress(true);
        FWindow.SetStatusText("正在校验用户名和密码...");
        const Finally done([this] {
            FWindow.SetStatusText({});
            FWindow.ShowProgress(false);
            FWindow.EnableInputs(true);
        });
        if (const auto checker = BizContnrEntry().ServiceCheckIntf()) {
            ok = checker->CheckHallAccount(account.Text(), password.Text(), message);
        }
    }
    if (!ok) {
        if (!message.IsEmpty()) ShowMsg(mkWarning, message);
        account.SetFocus();
        FSecurity.NewHallCheckCode();
        return false;
    }

    if (FControls.cbHallRemberAccount.Checked()) {
        if (const auto hallAccounts = options.Try(&IAccountParam::GetHallAccountList)) {
            hallAccounts->SetLastUsed(account.Text());
            if (account.IndexOf(account.Text()) < 0) hallAccounts->Add().Try(&INamedAccount::SetName, account.Text());
            options.Save();
        }
    }
    if (FWindow.IsShownModally()) {
        FWindow.SetWindowResult(mrYes);
    } else {
        FCompanions.HandOver(TLoginResult{});
    }
    return true;
}

// A trial account needs no trade login: its own set-up, and the host's trial users.
bool TExSubmit::TrialLogin() {
    const String account = FLogin.RealAccount();
    if (!account.IsEmpty() && account.Upper()[0] != 'E') {
        return Refuse(FControls.edtAccount, "请输入试用账号！", nullptr);
    }
    if (!CheckLoginInput()) return false;

    Application().SetCursor(crAppStart);
    FWindow.EnableInputs(false);
    FWindow.ShowProgress(true);
    const Finally done([this] {
        FWindow.SetStatusText({});
        FWindow.ShowProgress(false);
        FControls.edtPassword.SetFocus();
        Application().SetCursor(crDefault);
    });

    // A road that throws has failed: the exception is reported, and the window is given back.
    bool loggedIn = false;
    RunGuarded([&] {
        const auto& process = FProcess.GetLoginProcess();
        if (!process) return;
        const auto accountType = FProcess.AccountTypeItem();
        const String code = accountType.Try(&IConfigItem::GetCode);
        process->SetOwnerWindow(FWindow.WindowHandle());
        process->SetAccount(FLogin.FAccount);
        process->SetProcessControl(&FWindow.ProcessControl());
        process->SetAccountContent(account);
        process->SetPassword(FLogin.FPasswordInfo->GetEncodedText());
        process->SetInputContent(accountType.Try(&IConfigItem::GetItemValue));
        process->SetContentType(
            FLogin.Options().Try(&IAccountParam::GetContentTypes).Try(&INVConfigList::ValueOf, code));
        process->SetRememberAccount(FControls.cbRemberAccount.Checked());
        if (FControls.cbHQHome.Visible()) process->SetHQHome(FProcess.ChosenHQHomeCode());
        if (!process->LoginTrialUser()) return;
        if (FWindow.IsShownModally()) {
            FWindow.SetWindowResult(mrYes);
        } else {
            FCompanions.HandOver(FCompanions.BuildLoginResult());
        }
        loggedIn = true;
    });
    if (!loggedIn) FWindow.EnableInputs(true);
    return loggedIn;
}

bool TExSubmit::CheckLoginInput() {
    const HWND owner = FWindow.WindowHandle();
    const auto required = [owner](TEdit& edit, const TControl& named) {
        return !edit.Text().IsEmpty() || Refuse(edit, Format(LangText(txtInputRequired), named.Hint()), owner);
    };
    if (!required(FControls.edtAccount, FControls.lbAccount)) return false;
    if (FLogin.FSubmitLogin && FLogin.Options().IsOn("FileCertNotCheckAccount")
        && !required(FControls.edtPassword, FControls.lbPassword)) {
        return false;
    }
    if (!FLogin.FAccount) return false;
    FLogin.FAccount->SetCertInfo(DefaultCertInfo());
    if (FControls.edtSecurity.Visible() && !CheckSecurityInput()) return false;
    if (FControls.edProjectId.Visible() && !required(FControls.edProjectId, FControls.lbProjectId)) return false;
    return FGm.CheckLoginInput();
}

bool TExSubmit::CheckSecurityInput() {
    TEdit& edit = FControls.edtSecurity;
    const HWND owner = FWindow.WindowHandle();
    const auto certPasswordChecks = [&] {
        const int minimum = FProcess.CertPasswordMinLength();
        if (edit.Text().IsEmpty()) return Refuse(edit, "请输入证书密码！", owner);
        return edit.Text().Length() >= minimum || Refuse(edit, Format("证书密码最少为%d位！", minimum), owner);
    };
    switch (Low7(FProcess.CurrentSecType())) {
        case stCheckCode:
        case stMachineCode: {
            if (edit.Text().IsEmpty()) return Refuse(edit, Format(LangText(txtInputRequired), edit.Hint()), owner);
            if (FSecurity.CheckCodeMatches(FLogin.FCheckCodeInfo->GetText())) return true;
            const TOptions options = FLogin.Options();
            if (!options.IsOn("NoPopCheckCodeError")) ShowMsgID(mkWarning, txtWrongCheckCode, owner);
            FSecurity.NewCheckCode();
            edit.SetFocus();
            if (options.IsOn("IsClearCheckCode")) {
                FSecurity.FillSecurityMask({});
            } else {
                edit.SelectAll();
            }
            return false;
        }
        case stFileCert:
            if (!FLogin.FSubmitLogin) return true;
            if (!certPasswordChecks()) return false;
            FileCertificateLookup();
            return true;
        case stMobileCert: return certPasswordChecks() && FUsbKeys.ChooseCertificate();
        case stRSAKey:
        case stMobileRSAKey:
        case stMobileIdentifyCode:
            return !edit.Text().IsEmpty() || Refuse(edit, "请输入" + FControls.cbSecType.Text() + "！", owner);
        default: return true;
    }
}

// The names of the CA kinds are four; a "CertType" outside them takes the first.
void TExSubmit::FileCertificateLookup() {
    const int caIndex = FLogin.Options().Number("CertType", 0);
    FLogin.FFileCertCAName = TableEntry(CANames, caIndex, CANames[0]);
    FLogin.FCertBinding.BindFileCertificate(BindingInputs(), FLogin.FFileCertCAName);
    if (FLogin.FCertBinding.IsBound()) {
        FLogin.FAccount->SetCertType(FProcess.SecTypeItem().Try(&IConfigItem::GetValue, "CertType"));
    }
}

TLoginInputs TExSubmit::BindingInputs() const {
    return {.Account = FLogin.FAccount,
            .UserType = FLogin.FLoginKind,
            .AccountTypeCode = FProcess.AccountTypeCode(),
            .AccountText = FLogin.RealAccount(),
            .Password = FLogin.FPasswordInfo->GetEncodedText(),
            .SecType = FProcess.CurrentSecType(),
            .SecurityCode = FLogin.FCheckCodeInfo->GetText(),
            .RememberAccount = FControls.cbRemberAccount.Checked()};
}

void TExSubmit::RunLoginPipeline() {
    if (!CheckLoginInput()) return;
    bool found = false;
    if (!OpenIdGuard(found)) return;

    FWindow.EnableInputs(false);
    if (FControls.tmrReadUsb.Enabled()) FControls.tmrReadUsb.SetEnabled(false);
    Application().SetCursor(crAppStart);
    FWindow.ShowProgress(true);
    const Finally done([this] {
        FWindow.SetStatusText({});
        FWindow.ShowProgress(false);
        Application().SetCursor(crDefault);
        RedrawWindow(FWindow.WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    // A road that throws has failed: the exception is reported, and the failure counts as any other.
    bool ok = false;
    RunGuarded([&] { ok = ValidateAndSubmitLogin(); });
    if (!ok) {
        AfterFailedLogin();
        return;
    }
    // Each step of the sequence stands alone; a hand-over that throws ends it, and the window is given back.
    bool finished = false;
    RunGuarded([&] {
        PostLoginSequence(found);
        finished = true;
    });
    if (!finished) {
        FWindow.EnableInputs(true);
        FControls.edtPassword.SetFocus();
    }
}

// Only while the member account has bound accounts: one of them, or in member mode one to bind after the login.
bool TExSubmit::OpenIdGuard(bool& found) {
    found = false;
    if (FLogin.FOpenIdAccounts.empty()) return true;
    const int kind = FAccounts.SelectedBusinessKind();
    const String account = FLogin.RealAccount();
    found = std::ranges::any_of(FLogin.FOpenIdAccounts, [&](const TOpenIdAccount& each) {
        return each.BusinessKind == kind && FieldText(each.Account) == account;
    });
    if (found || FLogin.FOpenIdMode) return true;
    ShowMsg(mkWarning, FLogin.Options().Text("NotHallAccountHint"), FWindow.WindowHandle());
    SetSecretText(FControls.edtPassword, *FLogin.FPasswordInfo, {});
    FSecurity.FillSecurityMask({});
    FControls.edtAccount.SetFocus();
    return false;
}

void TExSubmit::AfterFailedLogin() {
    FWindow.EnableInputs(true);
    ++FLogin.FFailCount;
    if (FLogin.FHideSecTypeNo <= FLogin.FFailCount) {
        FControls.lbSecType.SetVisible(true);
        FControls.cbSecType.SetVisible(true);
        FSecurity.cbSecTypeChange();
    }
    const TOptions options = FLogin.Options();
    if (options.IsOn("AutoCheckUsbKey")) FControls.tmrReadUsb.SetEnabled(true);
    FControls.edtPassword.SetFocus();
    if (BizContnrIntf().Try(&IBizContnr::HasAutoLoginData)) FControls.btnExit.Click();
    if (FLogin.FFailCount >= FLogin.FLoginFailMaxNo) {
        ShowMsg(mkInformation, Format(LangText(txtTooManyFailures), FLogin.FLoginFailMaxNo), FWindow.WindowHandle());
        FControls.btnExit.Click();
    }
}

bool TExSubmit::ValidateAndSubmitLogin() {
    const auto process = FProcess.SetUp(TSetUpFor::Submission);
    if (!process || !FLogin.FAccount) return false;  // never a login
    const TOptions options = FLogin.Options();
    const bool fundAccount = IsFundAccountType(FLogin.FAccount->GetAccountTypeCode());

    bool ok = true;
    if (!fundAccount && options.IsOn("NeedPreLogin")) {
        FLogin.FAccount->SetCertInfo(DefaultCertInfo());
        ok = process->GetFundAccount();
    }
    if (ok && FLogin.FLoginKind == utHQ) {
        ok = process->CheckAccount();
    } else if (ok) {
        if (!fundAccount && !RestoreCertBinding()) return false;
        if (NeedCertManager()) {
            FLogin.FAccount->SetCertInfo(DefaultCertInfo());
            bool checked = true;
            if (options.IsOn("FileCertNotCheckAccount")) {
                FLogin.FAccount->SetFundAccount(FLogin.RealAccount());
            } else {
                checked = process->CheckAccount();
            }
            if (checked) CertMngEntry().DoCertMng(FLogin.FAccount, TCertMngEntry::kDefaultOperation, process);
            ok = false;
        } else if (NeedUsbKeyActivation()) {
            ok = ActivationRoad();
        } else {
            ok = process->Login();
        }
    }

    if (!ok) {
        AfterFailedRoad();
        return false;
    }
    // The login served only the certificate manager, and is undone after it.
    if (NeedCertManager()) {
        CertMngEntry().DoCertMng(FLogin.FAccount, TCertMngEntry::kDefaultOperation, process);
        FLogin.FAccount->GetConnection().Try(&IAsyncTCPClient::Disconnect, 0);
        BizValuesOf(FLogin.FAccount).Clear();
        LoginValuesOf(FLogin.FAccount).Clear();
        return false;
    }
    ShowCertificateValidity();
    options.Set("DefaultUserType", IntToStr(FLogin.FLoginKind));
    return true;
}

// Activation binds the USB key's certificate to the account; no trade login follows on this road.
bool TExSubmit::ActivationRoad() {
    const auto& process = FProcess.GetLoginProcess();
    const Intf<IAccount>& account = FLogin.FAccount;
    bool ok = FUsbKeys.ApplyUsbKeyCertInfo();
    if (FLogin.Options().IsOn("IsConterBangDingCert")) return ok && process->Login();
    const bool checked = ok && process->CheckAccount();
    ok = checked && process->ActivateCertificate();
    if (checked) FUsbKeys.StoreAccountLoginData(ok);
    if (ok && FLogin.Options().IsOn("LoginCheckService")) {
        process->StartServiceCheck(account->GetBranchNo(), account->GetFundAccount(), account->GetCookie());
    }
    return ok;
}

void TExSubmit::ShowCertificateValidity() {
    ShowCertificateHints(FLogin.FAccount, FProcess.GetLoginProcess(), FWindow.WindowHandle(), TCertHints::DaysOnly,
                         FLogin.FCertBinding.MobileCertType());
}

void TExSubmit::AfterFailedRoad() {
    const TOptions options = FLogin.Options();
    switch (Low7(FProcess.GetLoginProcess()->GetSecType())) {
        case stCheckCode:
            FSecurity.NewCheckCode();
            if (options.IsOn("IsClearCheckCode")) FSecurity.FillSecurityMask({});
            break;
        case stComm:
        case stRSAKey:
        case stFileCert: FSecurity.FillSecurityMask({}); break;
        case stMobileCert: FSecurity.FillSecurityMask(options.Text("UKeyPswDefault")); break;
        default: break;
    }
    if (options.IsOn("IsClearPassword")) SetSecretText(FControls.edtPassword, *FLogin.FPasswordInfo, {});
}

bool TExSubmit::NeedCertManager() const {
    return (FProcess.CurrentSecType() == stFileCert && !FLogin.FCertBinding.IsBound()) || !FLogin.FSubmitLogin;
}

bool TExSubmit::NeedUsbKeyActivation() const {
    return FProcess.CurrentSecType() == stMobileCert && !FLogin.FCertBinding.IsBound();
}

// A certificate login whose certificate is not on record for the typed account: the server names the fund account,
// whose certificate is then taken and put on record for the typed account too.
bool TExSubmit::RestoreCertBinding() {
    const TSecType type = FProcess.CurrentSecType();
    if (FLogin.Options().IsOn("IsConterBangDingCert") || (type != stFileCert && type != stMobileCert)
        || FLogin.FCertBinding.IsBound() || !FLogin.FSubmitLogin) {
        return true;
    }
    return FLogin.FCertBinding.CheckBoundCertificate(BindingInputs(), *FProcess.GetLoginProcess(),
                                                     FLogin.FFileCertCAName);
}

// The window's own steps run as the duties do: one that throws is logged, and the sequence goes on to the hand-over.
void TExSubmit::PostLoginSequence(bool openIdFound) {
    const Intf<IAccount>& account = FLogin.FAccount;
    const TOptions options = FLogin.Options();
    if (FLogin.FOpenIdMode && !openIdFound && !FDuties->BindOpenIdAccount()) {
        FWindow.EnableInputs(true);
        return;
    }
    RunPostLoginStep("SetCertType",
                     [&] { account->SetCertType(FProcess.SecTypeItem().Try(&IConfigItem::GetValue, "CertType")); });
    RunPostLoginStep("NotifyMessageClient", [&] { FCompanions.NotifyMessageClient(true); });
    FDuties->WriteLoginRecord();
    FDuties->StartAutoTradeFor(account);
    FDuties->CheckCertExpiry();
    FDuties->ShowIpoLuckyHint();
    FDuties->ShowIpoWarning();
    FDuties->ShowProductRiskChange();
    if (options.IsOn("IPOApplyInfo")) FDuties->ShowIpoShortBalance();
    RunPostLoginStep("DealWithPendingOrders", [&] { DealWithPendingOrders(account); });

    RunPostLoginStep("SetLoginInfo", [&] {
        const auto market = BizContnrEntry().HQInitInfoTransIntf();
        TLoginResult record = FCompanions.BuildLoginResult();
        market.Try(&IHQInitInfoTrans::SetLoginInfo, record);
        if (FControls.cbHQHome.Visible()) {
            market.Try(&IHQInitInfoTrans::SetHQHome, StrToIntDef(FProcess.ChosenHQHomeCode(), 1));
        }
    });

    RunPostLoginStep("CorpInfoCheck", [&] {
        if (account->GetBusinessKind() == bkRZRQ || !options.IsOn("corpInfoCheck")) return;
        const String corpInfo = FDuties->CheckCorpInfo();
        if (corpInfo.IsEmpty()) return;
        SettingEntry().DLLShowFXInfo(kCorpInfoCaption, PageURL(options.Text("corpInfoUrl")) + "?" + corpInfo,
                                     kCorpInfoKind, {}, "确认||");
    });
    RunPostLoginStep("AssureScaleWarning", [&] {
        if (options.IsOn("AssureWarninfo")
            && !AssureWarningShownToday(AccountManager().Try(&IAccountMgr::GetCurrentAccount))) {
            FDuties->ShowAssureScaleWarning();
        }
    });
    FDuties->ShowRiskTestExpiry();
    FDuties->ConfirmRiskAssessment();
    FDuties->CheckSuitabilityAgreements();
    FDuties->ShowMainBoardRiskDisclosure();

    // The edit may show the account masked.
    RunPostLoginStep("SetMobileTelephone", [&] {
        if (account->GetSecType() == stMobileIdentifyCode && FLogin.InKSMode()) {
            account->SetMobileTelephone(FLogin.RealAccount());
        }
    });
    RunPostLoginStep("TrackEvent", [] { RIZEzoriEntry().TrackEvent(omClick, "成功登录", true); });

    if (!FWindow.IsShownModally()) {
        const TLoginResult record = FCompanions.BuildLoginResult();
        FLogin.FHandOverPending = false;  // first, since the host may finish the window before it returns
        FCompanions.HandOver(record);
        return;
    }
    FWindow.SetWindowResult(mrOk);
    if (FLogin.FUserTypes.Contains(utTrader)) {
        RunPostLoginStep("SysPopHint", [&] {
            if (StrToShowLastInfoType(options.Text("ShowLastInfoType")) == sliPopHint) {
                SettingEntry().SysPopHint(account->GetLastLoginText());
            }
        });
        RunPostLoginStep("ShowSafetyInfo", [&] {
            if (account->HasSafetyInfo() && !account->GetSafetyInfoPage().IsEmpty()) {
                SettingEntry().DLLShowPublicInfo("安全信息提示", PageURL(account->GetSafetyInfoPage()),
                                                 kSafetyInfoKind);
            }
        });
    }
    RunPostLoginStep("SaveRememberedAccount", [&] {
        if (FControls.chkAutoJY.Checked()) FAccounts.SaveRememberedAccount();
    });
}
