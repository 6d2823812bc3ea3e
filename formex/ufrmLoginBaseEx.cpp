#include "formex/ufrmLoginBaseEx.h"

#include "forms/shared/uLoginProgress.h"

const TProperty* TfrmLoginBaseEx::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TfrmLoginBaseEx::BGImage, &TfrmLoginBaseEx::SetBGImage>("BGImage"),
        Published<&TfrmLoginBaseEx::WebPage, &TfrmLoginBaseEx::SetWebPage>("WebPage"),
        Published<&TfrmLoginBaseEx::LocalPage, &TfrmLoginBaseEx::SetLocalPage>("LocalPage"),
    };
    return FindIn(kProperties, name, TfrmMultiLang::FindProperty(name));
}

String TfrmLoginBaseEx::GetGUIID() { return SystemOptions().Text("LoginUIID"); }

// The inputs, the status line and the progress bar while a login runs. A control with Tag -1 keeps what the caller
// fixed, and the USB-key mode keeps the account and the security type that the key chose.
void TfrmLoginBaseEx::EnableInputs(bool enabled) {
    const TOptions options = FLogin.Options();
    const auto unlessFixed = [enabled](TControl& control) {
        if (control.Tag != -1) control.SetEnabled(enabled);
    };
    unlessFixed(cbBusiness);
    unlessFixed(cbAccountType);
    cbCellList.SetEnabled(enabled);
    if (!FLogin.FUsbKeyAutoSelected) {
        unlessFixed(edtAccount);
        unlessFixed(cbAccount);
        cbSecType.SetEnabled(enabled);
    }
    // In KS mode an SMS code stands for the password.
    const bool smsInsteadOfPassword =
        options.Text("loginmode") == "KSmode" && FLogin.FAccount.Try(&IAccount::GetSecType) == stMobileIdentifyCode;
    edtPassword.SetEnabled(enabled && !smsInsteadOfPassword);
    btnPassword.SetEnabled(enabled);
    btnSecurity.SetEnabled(enabled);
    if (options.Text("UKeyPswDefault").IsEmpty()) edtSecurity.SetEnabled(enabled);
    for (TControl* control :
         std::initializer_list<TControl*>{&btnConfig, &btnLogin, &btnTrader, &btnHQ, &btnTraderAndHQ, &btnCertManage,
                                          &cbUsbKeyList, &edtHallPassword, &edtHallAccount, &btnHallPassword,
                                          &edtHallSecurity, &btnHall, &cbHallRemberAccount, &cbHallAccount}) {
        control->SetEnabled(enabled);
    }
    if (FLogin.FUserTypes.Contains(utGuest)) {
        btnHall.SetEnabled(false);
    } else if (FLogin.FUserTypes.Contains(utTraderHQ)) {
        btnTraderAndHQ.SetEnabled(false);
    }
    btnOffline.SetEnabled(enabled);
}

void TfrmLoginBaseEx::SetStatusText(const String& text) { ShowStatus(lbInfo, text); }

void TfrmLoginBaseEx::ShowProgress(bool on) {
    if (!on) lbInfo.SetCaption(FLogin.Options().Text("LoginLinkText"));
    timerProgress.SetEnabled(on);
    ProgressBar1.SetVisible(on);
}

void TfrmLoginBaseEx::ApplyProgressRecord(const TLoginProgress& record) {
    ShowProgressRecord(record, ProgressBar1, lbInfo);
}
