#include "formex/uExSecurity.h"

#include <algorithm>

#include "forms/shared/uConfigCombo.h"
#include "frame/entries/uResEntry.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"

namespace {

constexpr int kSmsWaitSeconds = 60;
constexpr char kTokenSyncPrompt[] =
    "注:请输入动态令牌自动产生的两个连续6位口令\r\r(如果令牌有按键，不要使用按键产生的7位口令)";

enum class SmsButton { Hidden, SwitchesToSms, RequestsSms };

// What a security type shows. The types that the table lacks (none, and the new-style token) leave the row as it is.
struct TSecTypeLayout {
    TSecType Type;
    bool CheckImage;
    bool EnablesSecurity;  // type 5 leaves the edit's state to "UKeyPswDefault"
    char Mask;
    bool CertManage;
    bool SoftKeyboard;
    bool MachineCode;
    bool RsaSync;
    SmsButton Sms;
};

constexpr TSecTypeLayout kSecTypeLayouts[] = {
    {stCheckCode, true, true, '\0', false, false, false, false, SmsButton::Hidden},
    {stComm, false, true, kMaskChar, false, true, false, false, SmsButton::SwitchesToSms},
    {stRSAKey, false, true, '\0', false, true, false, true, SmsButton::SwitchesToSms},
    {stFileCert, false, true, kMaskChar, true, true, false, false, SmsButton::SwitchesToSms},
    {stMobileCert, false, false, kMaskChar, false, true, false, false, SmsButton::SwitchesToSms},
    {stMobileRSAKey, false, true, '\0', false, true, false, true, SmsButton::SwitchesToSms},
    {stMobileIdentifyCode, false, true, '\0', false, true, false, false, SmsButton::RequestsSms},
    {stMachineCode, true, true, '\0', false, false, true, false, SmsButton::Hidden},
};

bool ShowsCheckCode(TSecType type) { return type == stCheckCode || type == stMachineCode; }

// The secrets that stay masked whatever the login mode: a password or a certificate's password.
bool IsPasswordLike(TSecType type) { return type == stComm || type == stFileCert || type == stMobileCert; }

// The hall's password may hold any printable ASCII character.
String PrintableAscii() {
    String chars;
    for (char c = ' '; c <= '~'; ++c) chars += String(1, c);
    return chars;
}

// Language text 1010 names the empty input by its label's hint.
bool Require(TEdit& edit, const TControl& named, HWND owner) {
    if (!edit.Text().IsEmpty()) return true;
    ShowMsg(mkWarning, Format(LangText(txtInputRequired), named.Hint()), owner);
    edit.SetFocus();
    return false;
}

}  // namespace

TExSecurity::TExSecurity(TExLogin& login, TExLoginProcess& process, const TSecurityControls& controls,
                         IExWindow& window)
    : FLogin(login), FProcess(process), FControls(controls), FWindow(window), FSecureInput(controls.tmrHook) {
    FSecureInput.Protect(FControls.edtPassword, FLogin.FPasswordInfo, [this] { return PasswordRule(); });
    FSecureInput.Protect(FControls.edtSecurity, FLogin.FCheckCodeInfo, [this] { return SecurityRule(); });
    for (TEdit* edit : {&FControls.edtPassword, &FControls.edtSecurity}) {
        edit->OnContextPopup = [](bool& handled) { handled = true; };
    }
    FControls.edtPassword.OnChange = [this] {
        if (FControls.edtPassword.Text().IsEmpty()) FLogin.FPasswordInfo->SetText({});
    };
    FControls.btnPassword.OnClick = [this] {
        FSecureInput.ShowSoftKeyboard(FControls.btnPassword, FControls.edtPassword, FLogin.FPasswordInfo,
                                      PasswordRule().Allowed);
    };
    FControls.btnSecurity.OnClick = [this] {
        FSecureInput.ShowSoftKeyboard(FControls.btnSecurity, FControls.edtSecurity, FLogin.FCheckCodeInfo,
                                      FProcess.SecTypeItem().Try(&IConfigItem::GetAllowedChars));
    };
    FControls.btnHallPassword.OnClick = [this] { btnHallPasswordClick(); };
    FControls.btnRsaSync.OnClick = [this] { btnRsaSyncClick(); };
    FControls.cbSecType.OnChange = [this] { cbSecTypeChange(); };
    FControls.TmrSMS60.OnTimer = [this] { TmrSMS60Timer(); };
}

TSecretRule TExSecurity::PasswordRule() const {
    const TOptions options = FLogin.Options();
    return {options.Try(&IAccountParam::GetSoftKeyboardParam), options.Try(&IAccountParam::GetPasswordMaxLen),
            FControls.edtPassword.PasswordChar()};
}

// In KS mode the codes show as they are typed; passwords stay masked, since they are secrets of the user's own.
TSecretRule TExSecurity::SecurityRule() const {
    const auto item = FProcess.SecTypeItem();
    const TSecType type = FProcess.CurrentSecType();
    const bool ksMode = FLogin.InKSMode();
    const bool masked = !ShowsCheckCode(type) && (!ksMode || IsPasswordLike(type));
    return {item.Try(&IConfigItem::GetAllowedChars), item.Try(&IConfigItem::GetMaxLength), masked ? kMaskChar : '\0'};
}

void TExSecurity::cbSecTypeChange() {
    if (FControls.edtHallSecurity.Visible() || FLogin.SecTypeControlsHidden()) return;
    FControls.edtSecurity.SetMaxLength(FProcess.SecurityMaxLength());
    SetSecretText(FControls.edtSecurity, *FLogin.FCheckCodeInfo, {});
    FControls.edtPassword.SetEnabled(true);

    const TSecType type = FProcess.CurrentSecType();
    const auto layout = std::ranges::find(kSecTypeLayouts, type, &TSecTypeLayout::Type);
    if (layout == std::end(kSecTypeLayouts)) return;
    const TOptions options = FLogin.Options();

    FControls.imageCheck.SetVisible(layout->CheckImage);
    FControls.edtSecurity.SetVisible(true);
    if (layout->EnablesSecurity) FControls.edtSecurity.SetEnabled(true);
    FControls.edtSecurity.SetPasswordChar(layout->Mask);
    FControls.btnCertManage.SetVisible(layout->CertManage);
    FControls.btnSecurity.SetVisible(layout->SoftKeyboard);
    FControls.btnMachineCodeManager.SetVisible(layout->MachineCode);
    FControls.btnRsaSync.SetVisible(layout->RsaSync);

    TBitBtn& btnSMS = FControls.btnSMS;
    btnSMS.SetVisible(layout->Sms != SmsButton::Hidden);
    if (layout->Sms == SmsButton::SwitchesToSms) {
        btnSMS.SetCaption("短信密码");
        btnSMS.OnClick = [this] { SelectSmsSecType(); };
    } else if (layout->Sms == SmsButton::RequestsSms) {
        btnSMS.OnClick = [this] { RequestSmsCode(); };
    }

    if (layout->CheckImage) NewCheckCode();
    if (type == stMobileCert) {
        const String defaultPassword = options.Text("UKeyPswDefault");
        if (!defaultPassword.IsEmpty()) {
            FControls.edtSecurity.SetEnabled(false);
            FillSecurityMask(defaultPassword);
        }
    }
    if (type == stMobileIdentifyCode) {
        const bool ksMode = FLogin.InKSMode();
        if (ksMode) {
            FControls.edtPassword.SetEnabled(false);
            SetSecretText(FControls.edtPassword, *FLogin.FPasswordInfo, {});
        }
        btnSMS.SetCaption(ksMode ? "获取验证码" : "获取密码");
    }
}

void TExSecurity::SelectSecTypeByCode(TSecType code) {
    if (ChooseCode(FControls.cbSecType, FLogin.Options().Try(&IAccountParam::GetSecTypeList), IntToStr(code))) {
        cbSecTypeChange();
    }
}

void TExSecurity::NewCheckCode() {
    if (FLogin.SecTypeControlsHidden() || !ShowsCheckCode(FProcess.CurrentSecType())) return;
    const TOptions options = FLogin.Options();
    FCheckCode.Renew(
        FControls.imageCheck,
        {static_cast<TColor>(options.Number("CheckBaseColor", clWhite)), options.Number("CheckLineCount", 0)});
}

void TExSecurity::NewHallCheckCode() { FHallCheckCode.Renew(FControls.imgHallCheck, {clWhite, 0}); }

void TExSecurity::ShowCheckCodeControls(bool visible) {
    for (TControl* control : std::initializer_list<TControl*>{&FControls.lbSecType, &FControls.cbSecType,
                                                              &FControls.edtSecurity, &FControls.imageCheck}) {
        control->SetVisible(visible);
    }
}

void TExSecurity::TypeShownCheckCode() {
    if (!ShowsCheckCode(FProcess.CurrentSecType())) return;
    const String code = FromMemoryForm(FCheckCode.Cipher());
    if (code.IsEmpty()) return;
    FLogin.FCheckCodeInfo->SetText(code);
    FControls.edtSecurity.SetText(code);
}

void TExSecurity::StopSecureInput() { FSecureInput.Stop(); }

void TExSecurity::FillSecurityMask(const String& text) {
    SetSecretText(FControls.edtSecurity, *FLogin.FCheckCodeInfo, text);
}

void TExSecurity::RequestSmsCode() {
    if (FLogin.InKSMode()) {
        FControls.btnSMS.SetEnabled(false);
        FSmsCountdown = 0;
        FControls.TmrSMS60.SetEnabled(true);
    }
    if (!Require(FControls.edtAccount, FControls.lbAccount, FWindow.WindowHandle())) return;
    if (FControls.edtPassword.Enabled()
        && !Require(FControls.edtPassword, FControls.lbPassword, FWindow.WindowHandle()))
        return;
    const Finally status([this] { FWindow.SetStatusText({}); });
    if (const auto process = FProcess.SetUp(TSetUpFor::SmsOrToken)) {
        process->RequestSmsPassword();
        FControls.edtSecurity.SetFocus();
    }
}

void TExSecurity::btnRsaSyncClick() {
    if (!Require(FControls.edtAccount, FControls.lbAccount, FWindow.WindowHandle())) return;
    const Finally status([this] { FWindow.SetStatusText({}); });
    if (const auto process = FProcess.SetUp(TSetUpFor::SmsOrToken)) process->SyncDynamicPassword(kTokenSyncPrompt);
}

void TExSecurity::TmrSMS60Timer() {
    if (FSmsCountdown < kSmsWaitSeconds) {
        ++FSmsCountdown;
        FControls.btnSMS.SetCaption("请稍候(" + IntToStr(kSmsWaitSeconds - FSmsCountdown) + ")");
        return;
    }
    FSmsCountdown = 0;
    FControls.btnSMS.SetEnabled(true);
    FControls.btnSMS.SetCaption("获取验证码");
    FControls.TmrSMS60.SetEnabled(false);
}

void TExSecurity::btnHallPasswordClick() {
    TEdit& edit = FControls.edtHallPassword;
    const Intf<IEncodeInfo> holder = MakeIntf<TEncodeInfo>();
    holder->SetText(edit.Text());
    FSecureInput.ShowSoftKeyboard(FControls.btnHallPassword, edit, holder, PrintableAscii());
    edit.SetText(holder->GetText());
    edit.MoveCaretToEnd();
}
