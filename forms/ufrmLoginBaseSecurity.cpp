// The standard window's secret inputs, and what each security type shows.
#include "forms/ufrmLoginBase.h"

#include <algorithm>
#include <optional>

#include "forms/shared/uConfigCombo.h"
#include "frame/services/uControlFunc.h"
#include "runtime/base/uConvert.h"

namespace {

constexpr int kOldTokenTab = 0;

enum class CertButton { Disabled, Enabled, Hidden };
enum class SmsButton { Hidden, SwitchesToSms, RequestsSms };

struct TSecTypeLook {
    TSecType Type;
    CertButton CertManage;
    std::optional<bool> ShowsCertPass;  // nothing leaves the label as it is
    SmsButton Sms;
};

// The other types leave the row as it is.
constexpr TSecTypeLook kSecTypeLooks[] = {
    {stCheckCode, CertButton::Disabled, false, SmsButton::Hidden},
    {stComm, CertButton::Disabled, true, SmsButton::SwitchesToSms},
    {stRSAKey, CertButton::Disabled, true, SmsButton::SwitchesToSms},
    {stFileCert, CertButton::Enabled, true, SmsButton::SwitchesToSms},
    {stMobileCert, CertButton::Disabled, true, SmsButton::SwitchesToSms},
    {stMobileRSAKey, CertButton::Hidden, std::nullopt, SmsButton::SwitchesToSms},
    {stMobileIdentifyCode, CertButton::Hidden, std::nullopt, SmsButton::RequestsSms},
};

char MaskCharOf(TSecType type) { return type == stCheckCode || type == stMachineCode ? '\0' : kMaskChar; }

}  // namespace

void TfrmLoginBase::BindSecurity() {
    const auto passwordChars = [this] { return Options().Try(&IAccountParam::GetSoftKeyboardParam); };
    FSecureInput.Protect(edtPassword, FPasswordInfo, [=, this] {
        return TSecretRule{passwordChars(), Options().Try(&IAccountParam::GetPasswordMaxLen),
                           edtPassword.PasswordChar()};
    });
    FSecureInput.Protect(edtSecurity, FSecurityInfo, [this] {
        const auto item = SecTypeItem();
        return TSecretRule{item.Try(&IConfigItem::GetAllowedChars), item.Try(&IConfigItem::GetMaxLength),
                           MaskCharOf(GetCurrentSecType())};
    });
    edtPassword.OnChange = [this] {
        if (edtPassword.Text().IsEmpty()) FPasswordInfo->SetText({});
    };
    btnPassword.OnClick = [=, this] {
        FSecureInput.ShowSoftKeyboard(btnPassword, edtPassword, FPasswordInfo, passwordChars());
    };
    cbSecType.OnChange = [this] { cbSecTypeChange(); };
    tbcSec.OnChange = [this] { tbcSecChange(); };
    tmrWbIntro.OnTimer = [this] { tmrWbIntroTimer(); };
}

Intf<IConfigItem> TfrmLoginBase::SecTypeItem() const {
    return ChosenItem(cbSecType, Options().Try(&IAccountParam::GetSecTypeList));
}

TSecType TfrmLoginBase::GetCurrentSecType() const {
    if (tbcSec.Visible()) return tbcSec.TabIndex() == kOldTokenTab ? stRSAKey : stNewRSAKey;
    if (!pnlSecurity.Visible()) return stNone;
    return static_cast<TSecType>(StrToIntDef(SecTypeItem().Try(&IConfigItem::GetCode), stNone));
}

void TfrmLoginBase::FillSecTypes() {
    FillCombo(cbSecType, Options().Try(&IAccountParam::GetSecTypeList));
    pnlSecurity.SetVisible(cbSecType.ItemCount() > 0);
    if (pnlSecurity.Visible()) {
        cbSecTypeChange();
    } else {
        SetSecurityText({});  // another cell's secret is not for this one
    }
}

void TfrmLoginBase::SelectSecType(TSecType type) {
    if (ChooseCode(cbSecType, Options().Try(&IAccountParam::GetSecTypeList), IntToStr(type))) cbSecTypeChange();
}

void TfrmLoginBase::cbSecTypeChange() {
    edtSecurity.SetMaxLength(SecTypeItem().Try(&IConfigItem::GetMaxLength));
    SetSecurityText({});
    LayOutSecurityRow();
    const TSecType type = Low7(GetCurrentSecType());
    const auto look = std::ranges::find(kSecTypeLooks, type, &TSecTypeLook::Type);
    if (look == std::end(kSecTypeLooks)) return;

    edtSecurity.SetVisible(true);
    edtSecurity.SetPasswordChar(MaskCharOf(type));
    imageCheck.SetVisible(type == stCheckCode);
    RefreshCheckCode();
    if (look->CertManage == CertButton::Hidden) {
        btnCertManage.SetVisible(false);
    } else {
        btnCertManage.SetEnabled(look->CertManage == CertButton::Enabled);
    }
    if (look->ShowsCertPass) lbCertPass.SetVisible(*look->ShowsCertPass);

    const bool requestsSms = look->Sms == SmsButton::RequestsSms;
    btnSMS.SetVisible(look->Sms != SmsButton::Hidden);
    btnSMS.SetCaption(requestsSms ? "获取密码" : "短信密码");
    btnSMS.TabStop = requestsSms;
    btnSMS.OnClick = [this, requestsSms] { requestsSms ? RequestSmsClick() : SelectSmsSecType(); };
}

// A single type needs no list: the label names it, and the edit takes the list's room.
void TfrmLoginBase::LayOutSecurityRow() {
    const bool single = cbSecType.ItemCount() == 1;
    cbSecType.SetVisible(!single);
    lbSecType.SetCaption(single ? cbSecType.ItemText(0) + ":" : "安全方式:");
    edtSecurity.SetLeft(single ? cbSecType.Left() : FSecurityBounds.left);
    edtSecurity.SetWidth(single ? cbAccount.Width() : FSecurityBounds.right - FSecurityBounds.left);
}

void TfrmLoginBase::SetSecurityText(const String& text) { SetSecretText(edtSecurity, *FSecurityInfo, text); }

void TfrmLoginBase::RefreshCheckCode() {
    if (GetCurrentSecType() == stCheckCode) FCheckCode.Renew(imageCheck);
}

void TfrmLoginBase::tbcSecChange() {
    const bool oldToken = tbcSec.TabIndex() == kOldTokenTab;
    pnlPassword.SetVisible(oldToken);
    edtPassword.SetVisible(oldToken);
    pnlGetCode.SetVisible(!oldToken);
    if (!oldToken) ShowChallengeCode({});
    ShowIntroPage(oldToken ? "OldRSAUrl" : "NewRSAUrl");
}

void TfrmLoginBase::tmrWbIntroTimer() {
    tmrWbIntro.SetEnabled(tmrWbIntro.Tag-- == 0);
    if (tbcSec.Visible()) tbcSecChange();
}

void TfrmLoginBase::ShowChallengeCode(const String& code) {
    ImageFT.SetVisible(true);
    DrawVerifyCode(ImageFT, code, clWhite, 0);
}
