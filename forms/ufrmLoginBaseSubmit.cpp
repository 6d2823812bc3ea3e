// The standard window's checks of its inputs, and the login itself.
#include "forms/ufrmLoginBase.h"

#include "forms/ufrmMobileCertSelect.h"
#include "frame/entries/uCertMngEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/services/uSystemFunc.h"
#include "process/uLoginProcess.h"
#include "runtime/base/uConvert.h"
#include "runtime/ui/uApplication.h"

namespace {

// The CA kind of this window's file certificates, and the most certificates it takes from a USB key.
constexpr char kFileCAName[] = "qnca";
constexpr int kMaxUsbCertificates = 64;

bool IsFundAccount(const TLoginInputs& inputs) { return SameText(inputs.AccountTypeCode, kFundAccountTypeCode); }

}  // namespace

void TfrmLoginBase::BindSubmit() {
    btnLogin.OnClick = [this] { btnLoginClick(); };
    btnCertManage.OnClick = [this] {
        FLoginClicked = false;
        DoLogin();
    };
    bitBtnGetCode.OnClick = [this] { bitBtnGetCodeClick(); };
}

void TfrmLoginBase::btnLoginClick() {
    FLoginClicked = true;
    DoLogin();
}

// After a modeless hand-over the window waits for the host, locked and with its last status.
void TfrmLoginBase::DoLogin() {
    if (!ValidateInput()) return;
    bool loggedIn = false;
    EnableInputs(false);
    const TCursorScope cursor(crAppStart);
    ShowProgress(true);
    RunGuarded([&] { loggedIn = ExecuteLogin(); });
    if (loggedIn) {
        RunGuarded([this] { RunPostLoginDuties(); });  // none of them may undo the login
        HandOver(mrOk);
    } else {
        EnableInputs(true);
        edtPassword.SetFocus();
    }
    if (!loggedIn || IsModal()) ShowInfo({});
    ShowProgress(false);
}

bool TfrmLoginBase::Refuse(TEdit& edit, const String& message) {
    ShowMsg(mkWarning, message, Handle());
    edit.SetFocus();
    return false;
}

bool TfrmLoginBase::RequireText(TEdit& edit, const TControl& named) {
    return !edit.Text().IsEmpty() || Refuse(edit, Format(LangText(txtInputRequired), named.Hint()));
}

bool TfrmLoginBase::ValidateInput() {
    if (!FAccount || !RequireText(edtAccount, lbAccount)) return false;
    if (edtPassword.Visible() && !RequireText(edtPassword, lbPassword)) return false;
    FAccount->SetCertInfo(DefaultCertInfo());
    return !pnlSecurity.Visible() || ValidateSecurity();
}

bool TfrmLoginBase::ValidateSecurity() {
    switch (Low7(GetCurrentSecType())) {
        case stCheckCode: return RequireText(edtSecurity, edtSecurity) && ValidateCheckCode();
        case stRSAKey:
        case stMobileRSAKey:
        case stMobileIdentifyCode:
            return !edtSecurity.Text().IsEmpty() || Refuse(edtSecurity, "请输入" + cbSecType.Text() + "！");
        case stFileCert:
            if (!FLoginClicked) return true;
            if (!ValidateCertPassword()) return false;
            FCertBinding.BindFileCertificate(Inputs(), kFileCAName);
            return true;
        case stMobileCert: return ValidateCertPassword() && PrepareUsbCertificate();
        default: return true;
    }
}

bool TfrmLoginBase::ValidateCheckCode() {
    if (FCheckCode.Matches(FSecurityInfo->GetText())) return true;
    if (!Options().IsOn("NoPopCheckCodeError")) ShowMsgID(mkWarning, txtWrongCheckCode, Handle());
    RefreshCheckCode();
    edtSecurity.SetFocus();
    if (Options().IsOn("IsClearCheckCode")) SetSecurityText({});
    edtSecurity.SelectAll();
    return false;
}

bool TfrmLoginBase::ValidateCertPassword() {
    const int length = edtSecurity.Text().Length();
    const int minimum = SecTypeItem().Try(&IConfigItem::GetMinLength);
    if (length == 0) return Refuse(edtSecurity, "请输入证书密码！");
    return length >= minimum || Refuse(edtSecurity, Format("证书密码最少为%d位！", minimum));
}

bool TfrmLoginBase::PrepareUsbCertificate() {
    std::vector<TCertContext> certs;
    {
        ShowInfo("正在读取移动证书");
        btnLogin.SetEnabled(false);
        const Finally ready([this] { btnLogin.SetEnabled(true); });
        certs = FCertBinding.ReadUsbKey(FAccount, SecTypeItem(), kMaxUsbCertificates);
        ShowInfo({});
    }
    if (certs.empty()) return Refuse(edtSecurity, CertMngEntry().GetCALastError());
    if (FCertBinding.BindUsbCertificate(Inputs(), certs)) return true;
    const std::optional<int> chosen = certs.size() == 1 ? 0 : PickCertificate(*this, certs);
    if (chosen) FCertBinding.ChooseUsbCertificate(FAccount, certs.at(*chosen));
    return chosen.has_value();
}

const Intf<ILoginProcess>& TfrmLoginBase::GetLoginProcess() {
    if (!FLoginProcess) FLoginProcess = MakeIntf<TLoginProcess>();
    return FLoginProcess;
}

TLoginInputs TfrmLoginBase::Inputs() {
    const auto accountType = AccountTypeItem();
    return {.Account = FAccount,
            .UserType = FUserType,
            .AccountTypeCode = accountType.Try(&IConfigItem::GetCode),
            .InputContent = accountType.Try(&IConfigItem::GetItemValue),
            .AccountText = GetAccountText(),
            .Password = GetPasswordText(),
            .SecType = GetCurrentSecType(),
            .EntrustWay = SecTypeItem().Try(&IConfigItem::GetItemValue),
            .SecurityCode = FSecurityInfo->GetText(),
            .RememberAccount = cbRemberAccount.Checked()};
}

ILoginProcess& TfrmLoginBase::PreparedProcess() {
    SetUpLoginProcess(*GetLoginProcess(), Inputs(), Handle(), *this);
    return *FLoginProcess;
}

bool TfrmLoginBase::ExecuteLogin() {
    const TLoginInputs inputs = Inputs();
    ILoginProcess& process = PreparedProcess();
    process.SetChallengeCode(FChallengeCode);
    if (!PreLogin(inputs)) {
        ResetSecurityAfterFailure();
        return false;
    }
    if (!IsFundAccount(inputs) && FLoginClicked && !FCertBinding.CheckBoundCertificate(inputs, process, kFileCAName)) {
        return false;
    }

    // Whoever has no certificate file yet logs in only to get one.
    const bool managesCertificates = !FLoginClicked || (inputs.SecType == stFileCert && !FCertBinding.IsBound());
    if (managesCertificates) {
        FAccount->SetCertInfo(DefaultCertInfo());
    } else if (inputs.SecType == stMobileCert && !FCertBinding.IsBound()) {
        FCertBinding.ApplyMobileCertInfo(inputs);
    }
    if (!process.Login()) {
        ResetSecurityAfterFailure();
        return false;
    }
    if (managesCertificates) {
        ManageCertificates();
    } else {
        ShowCertificateHints(FAccount, FLoginProcess, Handle());
    }
    Options().Set("DefaultUserType", IntToStr(FUserType));
    return !managesCertificates;
}

bool TfrmLoginBase::PreLogin(const TLoginInputs& inputs) {
    if (IsFundAccount(inputs) || !Options().IsOn("NeedPreLogin")) return true;
    FAccount->SetCertInfo(DefaultCertInfo());
    return FLoginProcess->GetFundAccount();
}

// The login served only the certificate manager, and is undone after it.
void TfrmLoginBase::ManageCertificates() {
    CertMngEntry().DoCertMng(FAccount, TCertMngEntry::kDefaultOperation, FLoginProcess);
    FAccount->GetConnection().Try(&IAsyncTCPClient::Disconnect, 0);
    BizValuesOf(FAccount).Clear();
    LoginValuesOf(FAccount).Clear();
}

void TfrmLoginBase::ResetSecurityAfterFailure() {
    const TSecType type = Low7(FLoginProcess->GetSecType());
    if (type == stCheckCode) RefreshCheckCode();
    const bool clears =
        type == stCheckCode ? Options().IsOn("IsClearCheckCode") : type >= stComm && type <= stMobileCert;
    if (clears) SetSecurityText({});
}

void TfrmLoginBase::bitBtnGetCodeClick() {
    PreparedProcess().GetTokenChallengeCode(FChallengeCode);
    ShowChallengeCode(FChallengeCode);
}

void TfrmLoginBase::RequestSmsClick() {
    if (!RequireText(edtAccount, lbAccount) || !RequireText(edtPassword, lbPassword)) return;
    PreparedProcess().RequestSmsPassword();
    edtSecurity.SetFocus();
    ShowInfo({});
}
