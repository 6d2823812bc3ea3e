#include "forms/ufrmLoginZR.h"

#include "forms/shared/uLoginProgress.h"
#include "forms/shared/uWindowChrome.h"
#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uSystem.h"
#include "runtime/ui/uApplication.h"

namespace {

constexpr int kZRWindowType = 1;
constexpr int kBusinessSpacerHeight = 16;  // what is left of the business row once its combo has moved
constexpr char kTrialAccountInitial[] = "E";
constexpr char kUserGuideFile[] = "Setting\\help.chm";

// A guest's check code may hold a 4, unlike the standard one.
constexpr TCheckCodeStyle kGuestCheckCodeStyle{.KeepFours = true};

}  // namespace

TfrmLoginZR::TfrmLoginZR(TUserTypes userTypes, const TLayouts& derived)
    : TfrmLoginBase(userTypes, {"TFRMLOGINZR", derived}) {
    pnlUserType.OnMouseMove = [this](POINT) {
        for (TSpeedButton* button : {&btnLogin1, &btnHQ, &btnApply}) button->Invalidate();
    };
    btnLogin1.OnClick = [this] { SetUserTypeButtons(utNone, btnLogin1); };
    btnApply.OnClick = [this] { btnApplyClick(); };
    btnHelp.OnClick = [this] { BitBtn1Click(); };
    btnUserGuide.OnClick = [this] { btnUserGuideClick(); };
    btnExit1.OnClick = [this] { btnExitClick(); };
    btnGuestSoftKey.OnClick = [this] { btnGuestSoftKeyClick(); };
    cbRemGuest.OnClick = [this] { cbRemGuestClick(); };
    Label5.OnClick = [this] { cbRemGuest.Toggle(); };
    for (TEdit* edit : {&edtGuestCheckCode, &leGuestPassword})
        edit->OnContextPopup = [](bool& handled) { handled = true; };
}

void TfrmLoginZR::InitWindow() {
    TfrmLoginBase::InitWindow();
    EnableDragging({&pnlGuest, &pnlGuestAccount, &pnlGuestPassword, &pnlGuestCheckCode});
    FAccount.Try(&IAccount::SetLoginWindowType, kZRWindowType);
    if (FUserTypes.Contains(utTrader)) {
        btnTraderAndHQ.SetVisible(false);
        btnHQ.SetEnabled(false);
    }
    for (TLabel* label : {&lbinfo1, &lbTel}) {
        label->SetCaption({});
        label->SetFontColor(FFontColor);
    }
    lbTel.SetCaption(Options().Text("ServerTel"));
    lbTel.SetVisible(true);
    cbRemGuest.SetChecked(!Options().IsOff("RemGuestAccount"));
    if (cbRemGuest.Checked()) edtGuestAccount.SetText(Options().Text("LastGuestAccount"));
    NewGuestCheckCode();
    SetUserTypeButtons(utNone, btnLogin1);
    if (cbAccountType.Tag == kOwnCellRowTag) LayOutOwnCellRow();
}

// The business kind takes the place of the cell list, in the row of the account type.
void TfrmLoginZR::LayOutOwnCellRow() {
    lbBusiness.SetVisible(false);
    cbBusiness.SetParent(&pnlCell);
    cbBusiness.SetBounds(cbCellList.Left(), cbAccountType.Top(), cbCellList.Width(), cbBusiness.Height());
    cbCellList.SetVisible(false);
    pnlBusiness.SetHeight(kBusinessSpacerHeight);
    cbHideAccount.SetParent(&pnlCell);
    lbHideAccount.SetParent(&pnlCell);
}

// The status has a line of its own here.
int TfrmLoginZR::GetClientPanelHeight() {
    int height = TfrmLoginBase::GetClientPanelHeight();
    if (pnlInfo.Visible()) {
        pnlInfo.SetVisible(false);
        height -= pnlInfo.Height();
    }
    return height;
}

void TfrmLoginZR::ShowInfo(const String& text) {
    TfrmLoginBase::ShowInfo(text);
    ShowStatus(lbinfo1, text);
}

void TfrmLoginZR::ApplyProgressRecord(const TLoginProgress& record) {
    ShowProgressRecord(record, ProgressBar1, lbinfo1);
}

void TfrmLoginZR::DisableTradeButtons() {
    TfrmLoginBase::DisableTradeButtons();
    btnLogin1.SetEnabled(false);
    btnApply.SetEnabled(false);
}

void TfrmLoginZR::btnLoginClick() {
    FUserType = IsTrialAccountType() ? utGuest : FChosenUserType;
    if (FUserType == utGuest) {
        LoginTrialUser();
    } else {
        TfrmLoginBase::btnLoginClick();
    }
}

// Ends like a choice of market data only.
void TfrmLoginZR::LoginTrialUser() {
    const String account = GetAccountText();
    if (!account.IsEmpty() && !account.StartsWith(kTrialAccountInitial, Case::Ignore)) {
        ShowMsg(mkWarning, "请输入试用账号！");
        edtAccount.SetFocus();
        return;
    }
    if (!ValidateInput()) return;

    const TCursorScope cursor(crAppStart);
    EnableInputs(false);
    ShowProgress(true);
    bool loggedIn = false;
    RunGuarded([&] {
        const TLoginInputs inputs = Inputs();
        ILoginProcess& process = *GetLoginProcess();
        process.SetOwnerWindow(Handle());
        process.SetAccount(FAccount);
        process.SetProcessControl(this);
        process.SetAccountContent(inputs.AccountText);
        process.SetPassword(inputs.Password);
        process.SetInputContent(inputs.InputContent);
        process.SetContentType(inputs.ContentType());
        process.SetRememberAccount(inputs.RememberAccount);
        loggedIn = process.LoginTrialUser();
    });
    if (loggedIn) {
        HandOver(mrYes);
    } else {
        NewGuestCheckCode();
        EnableInputs(true);
    }
    ShowInfo({});
    ShowProgress(false);
    edtPassword.SetFocus();
}

void TfrmLoginZR::NewGuestCheckCode() { FGuestCheckCode.Renew(imgGuest, kGuestCheckCodeStyle); }

bool TfrmLoginZR::ValidateGuestInput() {
    if (edtGuestAccount.Text().IsEmpty()) return RefuseGuestInput(edtGuestAccount, lbGuestAccount);
    if (leGuestPassword.Text().IsEmpty()) return RefuseGuestInput(leGuestPassword, lbGuestPassword);
    if (edtGuestCheckCode.Text().IsEmpty()) return RefuseGuestInput(edtGuestCheckCode, edtGuestCheckCode);
    if (FGuestCheckCode.Matches(edtGuestCheckCode.Text())) return true;
    ShowMsgID(mkWarning, txtWrongCheckCode);
    NewGuestCheckCode();
    edtGuestCheckCode.SetFocus();
    edtGuestCheckCode.SelectAll();
    return false;
}

bool TfrmLoginZR::RefuseGuestInput(TEdit& edit, const TControl& named) {
    ShowMsg(mkWarning, Format(LangText(txtInputRequired), named.Hint()));
    edit.SetFocus();
    return false;
}

void TfrmLoginZR::BitBtn1Click() { OpenLink(Options().Text("LoginHelpURL")); }

void TfrmLoginZR::btnUserGuideClick() {
    ShellOpen("open", SystemConst().AppPath() + kUserGuideFile, {}, {}, Handle(), SW_SHOW);
}

void TfrmLoginZR::btnApplyClick() {
    SetUserTypeButtons(utNone, btnApply);
    BizContnrIntf().Try(&IBizContnr::ApplyTrialAccount, Handle());
}

// The guest rows keep their password in the edit itself.
void TfrmLoginZR::btnGuestSoftKeyClick() {
    const Intf<IEncodeInfo> holder = MakeIntf<TEncodeInfo>();
    holder->SetText(leGuestPassword.Text());
    FSecureInput.ShowSoftKeyboard(btnGuestSoftKey, leGuestPassword, holder,
                                  Options().Try(&IAccountParam::GetSoftKeyboardParam));
    leGuestPassword.SetText(holder->GetText());
    leGuestPassword.MoveCaretToEnd();
}

void TfrmLoginZR::cbRemGuestClick() {
    if (cbRemGuest.Checked() != !Options().IsOff("RemGuestAccount")) {
        Options().SetFlag("RemGuestAccount", cbRemGuest.Checked());
    }
}
