#include "formex/ufrmLoginBaseEx.h"

#include "forms/shared/uLoginProgress.h"
#include "forms/shared/uWindowChrome.h"
#include "frame/core/uGlobalFunc.h"
#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uSecurityEntry.h"
#include "frame/entries/uSettingsEntry.h"
#include "frame/services/uControlFunc.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"

namespace {

constexpr int kExtendedWindowType = 0;
constexpr int kUserTypeButtons = 7;  // "DefaultUserType" is taken modulo this
constexpr int kHKHintIndent = 60;
constexpr int kHKHintGap = 4;

// What a trader is told once the market-data side has finished the login.
void ShowLastLoginNotes(const Intf<IAccount>& account, const TOptions& options) {
    if (!account) return;
    if (StrToShowLastInfoType(options.Text("ShowLastInfoType")) == sliPopHint) {
        SettingEntry().SysPopHint(account->GetLastLoginText());
    }
    const String page = account->HasSafetyInfo() ? account->GetSafetyInfoPage() : String();
    if (!page.IsEmpty()) SettingEntry().DLLShowPublicInfo("安全信息提示", PageURL(page), 1);
}

}  // namespace

TfrmLoginBaseEx::TfrmLoginBaseEx() : TfrmMultiLang("TFRMLOGINBASEEX") {
    // It paints its background straight onto the screen.
    SetDoubleBuffered(false);
    OnShow = [this] { FCompanions.FormShow(); };
    OnPaint = [this](const TCanvas& canvas) { FormPaint(canvas); };
    OnClose = [this] { FormClose(); };
    OnKeyPress = [this](wchar_t& key) { FEvents.FormKeyPress(key); };
    edtAccount.OnExit = [this] { FGm.edtAccountExit(); };
    FLogin.FAccountEdit.OnAccountChange = [this] { FGm.edtAccountChange(); };
    btnConfig.OnClick = btnConfigClick;
    btnTestSpeed.OnClick = [this] { btnTestSpeedClick(FLogin.Options()); };
    btnConnectDefault.OnClick = [this] { ConnectSite(TSiteChoice::Default, FLogin.Options(), btnLogin); };
    btnConnectFast.OnClick = [this] { ConnectSite(TSiteChoice::Fastest, FLogin.Options(), btnLogin); };
    btnOffline.OnClick = [this] { FCompanions.btnHQClick(); };
    // The close glyph's magenta ground lets the background through.
    TBitmap closeGlyph = TBitmap::FromBytes(sbtClose.Glyph().ToBytes());
    closeGlyph.SetTransparent(true);
    sbtClose.SetGlyph(std::move(closeGlyph));
}

// The parts take back what they gave the host: the hall's callback, the hook on the main window, the keyboard hook,
// the process's window, and last the window's own account, unless it logged in.
TfrmLoginBaseEx::~TfrmLoginBaseEx() = default;

void TfrmLoginBaseEx::InitLoginForm(TUserTypes userTypes, const TLoginParam& param) {
    FLogin.FOpenIdAccounts.clear();
    FLogin.FUserTypes = userTypes;
    FLogin.FLoginParam = param;
    const TLoginParam& caller = FLogin.FLoginParam;
    const bool custom = userTypes.Contains(utCustom);
    FLogin.FAccountSwitch.emplace(custom);
    FLogin.FAccount = FLogin.FAccountSwitch->Account();
    FLogin.FKeptAccount = FLogin.FAccountSwitch->PrevAccount();
    const TOptions options = FLogin.Options();

    FGm.InitKeys();
    if (custom) {
        // The caller fixes the account; EnableInputs leaves these alone.
        cbBusiness.SetEnabled(false);
        cbAccountType.SetEnabled(caller.AccountTypeCode.IsEmpty());
        cbAccount.SetEnabled(caller.AccountTypeCode.IsEmpty());
        edtAccount.SetEnabled(caller.Account.IsEmpty());
        for (TControl* control :
             std::initializer_list<TControl*>{&cbBusiness, &cbAccountType, &cbAccount, &edtAccount}) {
            control->Tag = -1;
        }
        FLogin.FAccountEdit.SetText(caller.Account);
    }
    FKinds.DrawKindButtonGlyphs();
    LoadButtonGlyphs(Name(), *this);
    if (userTypes.Contains(utTrader)) {
        lbHQHome.SetVisible(false);
        cbHQHome.SetVisible(false);
    }
    if (const auto size = FKinds.LoadBackgrounds(FBGImage)) SetClientSize(size->cx, size->cy);
    if (options.IsOn("LoginShowBorder")) SetBorderStyle(bsDialog);
    SetCaption(options.Text("Title"));
    FLogin.FAccount.Try(&IAccount::SetLoginWindowType, kExtendedWindowType);
    EnableDragging({this});

    FLogin.FBusinessId = FCompanions.GetTradeRunParam();
    LoadBusinessTypes();
    FLogin.FOpenIdMode = options.IsOn("NeedQNLogin");
    FAccounts.LoadOpenIdAccounts();

    const String page = options.Text("LoginFileName").Trimmed();
    const String localFile = SystemConst().ParamPath() + (page.IsEmpty() ? FLocalPage : page);
    if (FileExists(localFile)) wbWelcome.Navigate(localFile);
    const String address = options.Text("LoginWebURL").Trimmed();
    if (const String url = address.IsEmpty() ? FWebPage : address; !url.IsEmpty()) wbUser.Navigate(url);
    lbInfo.SetCaption(options.Text("LoginLinkText"));
    if (lbVersion.Visible()) lbVersion.SetCaption(GetVersionCaption());

    cbHallRemberAccount.SetChecked(!options.IsOff("IsSaveHallAccount"));
    if (cbHallRemberAccount.Checked()) FAccounts.LoadHallAccounts();
    FKinds.SetUserType(options.Number("DefaultUserType", utTraderAndHQ) % kUserTypeButtons);
    if (userTypes.Contains(utTrader)) {
        FKinds.SetUserType(utTraderAndHQ);
        chkUseLevel2.SetVisible(false);
    }
    if (userTypes.Contains(utGuest)) {
        FKinds.btnTraderAndHQClick(btnTraderAndHQ);
        btnHall.SetEnabled(false);
    } else if (userTypes.Contains(utTraderHQ)) {
        FKinds.btnHallClick();
        btnTraderAndHQ.SetEnabled(false);
    } else if (userTypes.Contains(utHall)) {
        FKinds.btnHallClick();
    }
    FUsbKeys.LoadMobileCertTypes();
    FAccounts.LoadHQHomeList();
    if (btnOnLine.Visible()) FCompanions.OnlineService().Load();

    ApplyHKHint();
    lbGmWarning.SetCaption(options.Text("GmWarningInfo"));
    FCompanions.InstallMainWindowHook();
    BizContnrIntf().Try(&IBizContnr::LoginFormReady);
    chkReadOK.SetChecked(options.IsOn("IsReadOK"));
    FGm.ShowGmControls(false);
    FGm.ApplyCallerAccountRange(caller.Account);
}

void TfrmLoginBaseEx::ApplyHKHint() {
    const String hint = FLogin.Options().Text("HKHint");
    if (hint.IsEmpty()) return;
    lblHKHint.SetLeft(cbSecType.Left() - kHKHintIndent);
    lblHKHint.SetTop(cbSecType.BoundsRect().bottom + kHKHintGap);
    lblHKHint.SetVisible(true);
    lblHKHint.SetCaption(hint.Replaced("|", kLineBreak));
    lblHKHint.SetFontColor(clRed);
}

void TfrmLoginBaseEx::DoShow() {
    TfrmMultiLang::DoShow();
    const TOptions options = FLogin.Options();
    FGm.ResetGmConfig();
    FGm.InitGmConfig();
    chkAutoJY.SetVisible(options.IsOn("AutoJY"));
    if (options.IsOn("AutoCheckUsbKey")) tmrReadUsb.SetEnabled(true);
    FCompanions.StartSecurityScan(options.Text("SecurityScanType"));
    FCompanions.StartMessageClient(options.Text("UseMsgClient"));
    FLogin.FLoginFailMaxNo = options.Number("LoginFailMaxNo", 3);
    FLogin.FFailCount = 0;
    edtPassword.SetMaxLength(options.Try(&IAccountParam::GetPasswordMaxLen));

    const bool remember = options.Try(&IAccountParam::GetRememberAccount);
    if (remember != cbRemberAccount.Checked()) {
        cbRemberAccount.SetChecked(remember);
        LoadRememberedAccounts();
    }
    if (const String& account = FLogin.FLoginParam.Account; !account.IsEmpty()) {
        FAccounts.ShowAccount(account);
    } else {
        RestoreLastLogin();
    }
    SelectCell(static_cast<int>(cbCellList.ItemObject(cbCellList.ItemIndex())), false);
    ApplyAutoLoginData();
    FocusFirstInput();

    FUsbKeys.ReadUsbKeyCerts();
    FCompanions.SendHandleToHQ();
    tmrSetLevel2.SetEnabled(true);
    FLogin.FHideSecTypeNo = options.Number("HideSecTypeNo", 0);
    if (FLogin.SecTypeControlsHidden()) FSecurity.ShowCheckCodeControls(false);
    FGm.edtAccountExit();
}

// The host's saved login: its account, its password in the holder, and the code of the picture, then a login.
void TfrmLoginBaseEx::ApplyAutoLoginData() {
    const auto container = BizContnrIntf();
    if (!container.Try(&IBizContnr::HasAutoLoginData)) return;
    FAccounts.ShowAccount(container->GetAutoLoginAccount());
    const String password = SecurityEntry().LoadAES().Try(&IAES::Decrypt, container->GetAutoLoginPassword());
    SetSecretText(edtPassword, *FLogin.FPasswordInfo, password);
    FSecurity.TypeShownCheckCode();
    FEvents.StartAutoLogin();
}

void TfrmLoginBaseEx::FocusFirstInput() {
    if (edtAccount.CanFocus()) {
        edtAccount.SetFocus();
    } else if (cbHallAccount.CanFocus()) {
        cbHallAccount.SetFocus();
    } else {
        SelectNext(&edtAccount);  // as a Tab in the account edit
    }
    if (edProjectId.Visible() && edProjectId.TabOrder() == 0) edProjectId.SetFocus();
}

void TfrmLoginBaseEx::FormPaint(const TCanvas& canvas) {
    const TBitmap* background = FKinds.CurrentBackground();
    if (!background || background->IsEmpty()) return;
    canvas.StretchDraw(ClientRect(), *background);
    ApplyWindowRegion(*this, FLogin.Options());
}

void TfrmLoginBaseEx::FormClose() {
    FSecurity.StopSecureInput();
    tmrReadUsb.SetEnabled(false);
    FCompanions.OnlineService().Free();
}

// WM_DEVICECHANGE ends here, unanswered: the key is read by the timer.
void TfrmLoginBaseEx::WndProc(TMessage& message) {
    if (message.Msg == WM_DEVICECHANGE) return;
    if (FCompanions.HandleMessage(message, [this](const String& payload) { HandleLoginMessage(payload); })) return;
    TfrmMultiLang::WndProc(message);
}

void TfrmLoginBaseEx::HandleLoginMessage(const String& payload) {
    const auto command = DecodeLoginPayload(payload);
    if (!command) return;
    if (command->Command == lpcSelectTrader) btnTrader.Click();
    if (command->Command == lpcProgress) ApplyProgressRecord(command->Progress);
    if (command->Command == lpcFinished) FinishLogin();
}

void TfrmLoginBaseEx::FinishLogin() {
    if (FLogin.FUserTypes.Contains(utTrader)) ShowLastLoginNotes(FLogin.FAccount, FLogin.Options());
    SetStatusText({});
    ShowProgress(false);
    EnableInputs(true);
    edtPassword.SetFocus();
    Application().SetCursor(crDefault);
    // Only a login that was handed over counts; market data alone and the hall log nobody in.
    const int userType = GetLoginUserType();
    if (!FLogin.FHandOverPending && userType != utHQ && userType != utHall) {
        FLogin.FAccount.Try(&IAccount::SetLoggedIn, true);
    }
    FormClose();
    FreeLater();
}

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
        FLogin.InKSMode() && FLogin.FAccount.Try(&IAccount::GetSecType) == stMobileIdentifyCode;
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
