#include "forms/ufrmRSAKeyLogin.h"

#include "forms/shared/uLoginProgress.h"
#include "forms/shared/uWindowChrome.h"
#include "frame/entries/uResEntry.h"
#include "frame/services/uControlFunc.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSystemFunc.h"
#include "process/uLoginProcess.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"
#include "runtime/ui/uApplication.h"

namespace {

constexpr wchar_t kEnterKey = L'\r';
// Without the challenge row, the account line moves into its place, this much above the row's top.
constexpr int kAccountLineRise = 2;

}  // namespace

TfrmRSAKeyLogin::TfrmRSAKeyLogin(Intf<IAccount> account)
    : TfrmMultiLang("TFRMRSAKEYLOGIN"), FAccount(std::move(account)), FLoginProcess(MakeIntf<TLoginProcess>()) {
    EnableDragging({&pnlClient});
    btnOK.OnClick = [this] { btnOKClick(); };
    btnCancel.OnClick = [this] { btnCancelClick(); };
    btnSMS.OnClick = [this] { btnSMSClick(); };
    bitBtnGetCode.OnClick = [this] { bitBtnGetCodeClick(); };
    edtRSAKey.OnKeyPress = [this](wchar_t& key) { edtRSAKeyKeyPress(key); };
    timerProgress.OnTimer = [this] { ProgressBar1.StepIt(); };
}

// The process may outlive the dialog in a host library that holds it.
TfrmRSAKeyLogin::~TfrmRSAKeyLogin() { FLoginProcess->SetProcessControl(nullptr); }

void TfrmRSAKeyLogin::AfterLayout() {
    stAccount.SetCaption(AccountLine());
    ShowInfo({});
    ApplySecType();
}

String TfrmRSAKeyLogin::AccountLine() const {
    const TOptions options = OptionsOf(FAccount);
    const int kind = Low7(options.Try(&IAccountParam::GetBusinessKind));
    String line = LangText(TableEntry(BusinessKindTextIds, kind)) + "-" + FAccount->GetFundAccount();
    const String clientName = FAccount->GetClientName();
    if (!clientName.IsEmpty() && !options.IsOff("ShowUserName")) line += "(" + clientName + ")";
    return line;
}

// A type that the cell does not list keeps the layout's caption.
void TfrmRSAKeyLogin::ApplySecType() {
    const TSecType type = SecType();
    const auto secTypes = OptionsOf(FAccount).Try(&IAccountParam::GetSecTypeList);
    if (const auto item = secTypes.Try(&INVConfigList::Find, IntToStr(type))) Label1.SetCaption(item->GetText());
    if (type == stMobileIdentifyCode) btnSMS.SetVisible(true);
    if (type == stNewRSAKey) {
        Label1.SetCaption("动态口令");
        ShowChallengeCode({});
    } else {
        pnlGetCode.SetVisible(false);
        Label2.SetTop(pnlGetCode.Top() - kAccountLineRise);
        stAccount.SetTop(Label2.Top());
    }
}

void TfrmRSAKeyLogin::SetProcessText(ILoginProcess*, int, const String& text) {
    if (!text.IsEmpty()) ShowInfo(text);
}

void TfrmRSAKeyLogin::edtRSAKeyKeyPress(wchar_t& key) {
    if (key == kEnterKey) btnOK.Click();
}

void TfrmRSAKeyLogin::btnOKClick() {
    if (edtRSAKey.Text().Trimmed().IsEmpty()) {
        ShowMsg(mkInformation, Label1.Caption() + "不能为空!", Handle());
        edtRSAKey.SetFocus();
        return;
    }
    const TCursorScope cursor(crHourGlass);
    EnableInputs(false);
    ShowProgress(true);
    const Finally ready([this] {
        ShowInfo({});
        ShowProgress(false);
        EnableInputs(true);
        edtRSAKey.SetFocus();
    });
    if (DoReLogin()) SetModalResult(mrOk);
}

void TfrmRSAKeyLogin::btnCancelClick() {
    FLoginProcess->CancelLogin();
    FAccount->SetAuthenticated(false);
    SetModalResult(mrCancel);
}

void TfrmRSAKeyLogin::btnSMSClick() {
    FLoginProcess->SetAccount(FAccount);
    FLoginProcess->SetProcessControl(this);
    FLoginProcess->SetOwnerWindow(Handle());
    FLoginProcess->RequestSmsPassword();
    edtRSAKey.SetFocus();
}

void TfrmRSAKeyLogin::bitBtnGetCodeClick() {
    FLoginProcess->SetOwnerWindow(Handle());
    FLoginProcess->SetSecType(FAccount->GetSecType());
    FLoginProcess->SetAccount(FAccount);
    FLoginProcess->SetProcessControl(this);
    FLoginProcess->GetTokenChallengeCode(FChallengeCode);
    ShowChallengeCode(FChallengeCode);
}

// The code goes as it was typed, spaces and all.
bool TfrmRSAKeyLogin::DoReLogin() {
    FLoginProcess->SetAccount(FAccount);
    FLoginProcess->SetProcessControl(this);
    FLoginProcess->SetSecurityCode(edtRSAKey.Text());
    FLoginProcess->SetChallengeCode(FChallengeCode);
    // The answer to a challenge opens a new token session, so the last one's cookie must not go with it.
    if (SecType() == stNewRSAKey) FAccount->SetCookie({});
    const bool loggedIn = FLoginProcess->Login();
    if (!loggedIn) edtRSAKey.Clear();
    return loggedIn;
}

void TfrmRSAKeyLogin::ShowProgress(bool on) {
    timerProgress.SetEnabled(on);
    ProgressBar1.SetVisible(on);
}

void TfrmRSAKeyLogin::EnableInputs(bool enabled) {
    edtRSAKey.SetEnabled(enabled);
    btnOK.SetEnabled(enabled);
}

void TfrmRSAKeyLogin::ShowChallengeCode(const String& code) {
    ImageFT.SetVisible(true);
    DrawVerifyCode(ImageFT, code, clWhite, 0);
}

void TfrmRSAKeyLogin::ShowInfo(const String& text) { ShowStatus(lbInfo, text); }
