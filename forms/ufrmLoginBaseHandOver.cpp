// The end of the standard window: the duties after a login, the report to the host, and the host's messages.
#include "forms/ufrmLoginBase.h"

#include "forms/shared/uLoginProgress.h"
#include "forms/uRiskDisclosure.h"
#include "forms/ufrmGuideZR.h"
#include "forms/ufrmMDInfoDeal.h"
#include "frame/core/uGlobalFunc.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uRIZEzoriEntry.h"
#include "frame/services/uLoginResult.h"
#include "runtime/ui/uApplication.h"

void TfrmLoginBase::BindHandOver() {
    btnHQ.OnClick = [this] { btnHQClick(); };
    btnExit.OnClick = [this] { btnExitClick(); };
    timerProgress.OnTimer = [this] { ProgressBar1.StepIt(); };
}

void TfrmLoginBase::RunPostLoginDuties() {
    DealWithPendingOrders(FAccount);
    ConfirmRiskDisclosure(FAccount, Handle());
    RIZEzoriEntry().TrackEvent(omClick, "成功登录", true);
    FAccount->SetCertType(SecTypeItem().Try(&IConfigItem::GetValue, "CertType"));
    if (GuidePageIsDue()) ShowGuidePage();
}

bool TfrmLoginBase::GuidePageIsDue() const {
    const TOptions options = Options();
    return options.Text("GuideZRNotices" + FAccount->GetFundAccount()).IsEmpty()
        && FAccount->GetBusinessKind() == bkStock && !options.Text("GuideUrl").IsEmpty()
        && options.Text("serverid_jz").Contains(FAccount->GetServerId());
}

void TfrmLoginBase::HandOver(TModalResult result) {
    FLoginSucceeded = true;
    if (IsModal()) {
        SetModalResult(result);
        return;
    }
    FStandalone = false;  // first, since the host may finish the window before it returns
    // Market data only, as the modal result says, whatever number the cell gives the user type.
    SendLoginInfo(result == mrYes ? MarketOnlyResult(GetAccountText(), GetUserTypeSetting()) : BuildLoginResult());
}

TLoginResult TfrmLoginBase::BuildLoginResult() {
    const int userType = GetUserTypeSetting();
    if (userType == utHQ || userType == utGuest) return MarketOnlyResult(GetAccountText(), userType);
    return TradeAccountResult(FAccount, userType, {.BusinessKind = true, .ClientId = true, .ResourceFlag = true});
}

void TfrmLoginBase::SendLoginInfo(TLoginResult record) {
    BizContnrEntry().HQInitInfoTransIntf().Try(&IHQInitInfoTrans::SendLoginInfo, Handle(), record);
}

void TfrmLoginBase::btnHQClick() {
    SetUserTypeButtons(utHQ, btnHQ);
    if (Options().IsOn("OnlyHQNeedCheckAccount")) return;
    DisableTradeButtons();
    if (IsModal()) {
        SetModalResult(mrYes);
    } else if (!FExitPressed) {
        // Nobody has logged in, whatever number the cell gives this user type.
        SendLoginInfo(MarketOnlyResult(GetAccountText(), GetUserTypeSetting()));
    }
}

void TfrmLoginBase::btnExitClick() {
    FExitPressed = true;
    FLoginSucceeded = false;
    GetLoginProcess()->CancelLogin();
    if (!IsModal()) SendLoginInfo({});
}

void TfrmLoginBase::ShowProgress(bool on) {
    lbLink.SetVisible(!on && !lbLink.Caption().IsEmpty());
    timerProgress.SetEnabled(on);
    ProgressBar1.SetVisible(on);
}

void TfrmLoginBase::ApplyProgressRecord(const TLoginProgress& record) {
    ShowProgressRecord(record, ProgressBar1, lbInfo);
}

void TfrmLoginBase::WndProc(TMessage& message) {
    if (message.Msg == GetLoginProgressMsg()) {
        HandleLoginMessage(ReadLoginPayload(message));
    } else {
        TfrmMultiLang::WndProc(message);
    }
}

void TfrmLoginBase::HandleLoginMessage(const String& payload) {
    const auto command = DecodeLoginPayload(payload);
    if (!command) return;
    if (command->Command == lpcSelectTrader) btnTrader.Click();
    if (command->Command == lpcProgress) ApplyProgressRecord(command->Progress);
    if (command->Command == lpcFinished) Finish();
}

void TfrmLoginBase::Finish() {
    ShowInfo({});
    ShowProgress(false);
    EnableInputs(true);
    edtPassword.SetFocus();
    Application().SetCursor(crDefault);
    if (FLoginSucceeded && !FStandalone && GetUserTypeSetting() != utHQ) FAccount->SetLoggedIn(true);
    FreeLater();
}
