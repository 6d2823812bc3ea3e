#include "forms/ufrmLoginBase.h"

#include "forms/shared/uLoginProgress.h"
#include "forms/shared/uStartUp.h"
#include "forms/shared/uWindowChrome.h"
#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/entries/uNetworkEntry.h"
#include "frame/entries/uSiteMngEntry.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"

namespace {

constexpr int kStandardWindowType = 0;
constexpr POINT kDefaultClientPosition{30, 20};
constexpr const char* kUserTypeNames[] = {"Trader", "TraderAndHQ", "HQ", "Guest", "TraderHQ", "Hall", "Custom", "None"};

int NumberField(const String& list, int n, int fallback = 0) {
    return StrToIntDef(GetSepField(',', list, n), fallback);
}

void btnConfigClick() {
    if (BizContnrIntf().Try(&IBizContnr::IsAppFormMode)) {
        SiteMngEntry().CommunictionServerSet();
    } else {
        SiteMngEntry().DoSiteMng();
    }
}

}  // namespace

TfrmLoginBase::TfrmLoginBase() : TfrmLoginBase(TUserTypes{}) { FStandalone = true; }

TfrmLoginBase::TfrmLoginBase(TUserTypes userTypes, const TLayouts& derived)
    : TfrmMultiLang({"TFRMLOGINBASE", derived}), FUserTypes(userTypes) {
    // It paints its background straight onto the screen.
    SetDoubleBuffered(false);
    BindChrome();
    BindSelection();
    BindSecurity();
    BindSubmit();
    BindHandOver();
}

// A host library may keep the process for longer than the window lives.
TfrmLoginBase::~TfrmLoginBase() { FLoginProcess.Try(&ILoginProcess::SetProcessControl, nullptr); }

void TfrmLoginBase::BindChrome() {
    OnShow = [this] { FormShow(); };
    OnPaint = [this](const TCanvas& canvas) { canvas.Draw(0, 0, FBackground); };
    OnKeyPress = [this](wchar_t& key) { FormKeyPress(key); };
    btnTrader.OnClick = [this] { SetUserTypeButtons(utTrader, btnTrader); };
    btnTraderAndHQ.OnClick = [this] { SetUserTypeButtons(utTraderAndHQ, btnTraderAndHQ); };
    btnConfig.OnClick = btnConfigClick;
    btnTestSpeed.OnClick = [this] { btnTestSpeedClick(); };
    lbLink.OnClick = [this] { OpenLink(Options().Text("LoginLinkURL")); };
    for (TLabel* link : {&lblCallWe, &lblSysNotice}) link->OnClick = [link] { OpenLink(link->Hint()); };
    for (TBitBtn* button : {&btnConfig, &btnTestSpeed, &btnUserGuide}) EnableHoverPicture(*button);
    wbIntro.OnNavigateError = [this](const String&, bool&) { pnlWelcome.SetVisible(false); };
    EnableDragging({this, &pnlButton, &pnlInfo, &pnlBusiness, &pnlCell, &pnlAccount, &pnlPassword, &pnlSecurity,
                    &pnlGetCode, &pnlLoginInfo, &pnlUserType});
}

void TfrmLoginBase::AfterLayout() {
    FSecurityBounds = edtSecurity.BoundsRect();
    FAccountCaption = lbAccount.Caption();
    InitWindow();
    DeleteFile("IFData");
}

void TfrmLoginBase::InitWindow() {
    if (FUserTypes.Contains(utCustom)) cbBusiness.SetEnabled(false);
    ApplyBackground();
    if (Options().IsOn("LoginShowBorder")) SetBorderStyle(bsDialog);
    SetCaption(Options().Text("Title"));
    FAccount.Try(&IAccount::SetLoginWindowType, kStandardWindowType);
    ApplyFontColor();
    LoadBusinessTypes();
    if (!FBackground.IsEmpty()) ApplyWindowRegion(*this, Options());
    pnlUserType.SetVisible(Options().IsOn("ShowUserType"));
    btnTestSpeed.SetVisible(!Options().IsOff("ShowTestSpeed"));
    CreateWebRect();
    InitInfoLine();
    SetUserTypeButtons(utTrader, btnTrader);
    PlaceClientPanel();
    BizContnrIntf().Try(&IBizContnr::LoginFormReady);
}

void TfrmLoginBase::ApplyBackground() {
    FBackground = LoadBackground(Options());
    if (!FBackground.IsEmpty()) SetClientSize(FBackground.Width(), FBackground.Height());
}

void TfrmLoginBase::ApplyFontColor() {
    FFontColor = Options().Number("LoginFontColor", clBlack);
    for (TLabel* label : {&lbBusiness, &lbCell, &lbAccount, &lbPassword, &lbSecType, &lbRemAccount, &lbInfo,
                          &lbHideAccount, &lbHideAccount2, &lblGetCode}) {
        label->SetFontColor(FFontColor);
    }
}

// The area stays hidden until its page has arrived.
void TfrmLoginBase::CreateWebRect() {
    const String rect = Options().Text("LoginWebRect");
    if (rect.IsEmpty()) return;
    TWebBrowser& webRect = Add<TWebBrowser>("WebRect");
    webRect.SetVisible(false);
    webRect.SetBounds(NumberField(rect, 1), NumberField(rect, 2), NumberField(rect, 3), NumberField(rect, 4));
    const String address = Options().Text("LoginWebURL");
    if (address.IsEmpty()) return;
    webRect.OnDocumentComplete = [this, &webRect](const String&) {
        webRect.SetVisible(true);
        Refresh();
    };
    webRect.OnNavigateError = [](const String&, bool& cancel) { cancel = true; };
    webRect.Navigate(address);
}

void TfrmLoginBase::InitInfoLine() {
    lbInfo.SetCaption({});
    lbLink.SetCaption(Options().Text("LoginLinkText"));
    lbLink.SetVisible(!lbLink.Caption().IsEmpty());
    lbVersion.SetVisible(!Options().IsOff("LoginShowVersion"));
    if (!lbVersion.Visible()) return;
    lbVersion.SetCaption(GetVersionCaption());
    lbVersion.SetLeft(btnExit.BoundsRect().right - lbVersion.Width());
}

void TfrmLoginBase::PlaceClientPanel() {
    pnlClient.SetHeight(GetClientPanelHeight());
    const String topLeft = Options().Text("LoginTopLeft");
    if (topLeft.IsEmpty()) return;
    pnlClient.SetTop(NumberField(topLeft, 1, kDefaultClientPosition.y));
    pnlClient.SetLeft(NumberField(topLeft, 2, kDefaultClientPosition.x));
}

int TfrmLoginBase::GetClientPanelHeight() {
    const auto heightIfVisible = [](const TPanel& panel) { return panel.Visible() ? panel.Height() : 0; };
    return heightIfVisible(pnlUserType) + pnlLoginInfo.Height() + pnlButton.Height() + heightIfVisible(pnlInfo);
}

void TfrmLoginBase::StartInitComm() {
    StartTradingHall();
    QueueConnectionWarmUp();
}

void TfrmLoginBase::DoShow() {
    TfrmMultiLang::DoShow();
    const bool remember = Options().Try(&IAccountParam::GetRememberAccount);
    if (remember != cbRemberAccount.Checked()) {
        cbRemberAccount.SetChecked(remember);
        LoadRememberedAccounts();
    }
    if (remember) RestoreLastLogin();
    SelectChosenCell(false);
    edtAccount.SetFocus();
}

void TfrmLoginBase::FormShow() {
    if (!Options().Text("LoginBaseWebUrl").IsEmpty() && !ShowLoginNewPage()) ShowIntroPage("LoginBaseWebUrl");
    LoadPanelGlyphs(pnlButton);
    if (tbcSec.Visible()) tbcSecChange();
}

bool TfrmLoginBase::ShowLoginNewPage() {
    const String address = Options().Text("LoginNewWebUrl");
    if (address.IsEmpty()) return false;
    try {
        const String picture = SystemConst().ParamPath() + "images\\login_new.png";
        ForceDirectories(ExtractFilePath(picture));
        const auto client = NetworkEntry().HttpInft(FAccount.Try(&IAccount::GetConnection));
        if (!client.Try(&IHttpClient::DownloadFile, address, picture)) return false;
        wbIntro.Navigate(PageURL("LoginNew"));
        return true;
    } catch (...) {
        WriteLevelLog("LoginPagePicLoading error:" + CurrentExceptionMessage(), llInfo, 0);
        return false;
    }
}

void TfrmLoginBase::ShowIntroPage(const String& key) {
    const String page = Options().Text(key);
    if (!page.IsEmpty()) wbIntro.Navigate(PageURL(page));
}

void TfrmLoginBase::FormKeyPress(wchar_t& key) {
    if (key != VK_RETURN) return;
    key = 0;
    SelectNext();
    if (ActiveControl() == &btnLogin) btnLogin.Click();
}

void TfrmLoginBase::FormKeyDown(WORD& key, TShiftState shift) {
    TfrmMultiLang::FormKeyDown(key, shift);
    if (key == VK_ESCAPE && !IsModal()) btnExit.Click();
    if (key == 'D' && shift == (ssCtrl | ssAlt)) OpenDLLDebug();
}

void TfrmLoginBase::btnTestSpeedClick() {
    if (Options().IsOn("ClientHQ50")) {
        BizContnrEntry().DoSiteMngIntf().Try(&IDoSiteMng::ShowSiteManager);
    } else {
        SiteMngEntry().SiteSpeedTest();
    }
}

void TfrmLoginBase::SetUserTypeButtons(TUserType userType, TSpeedButton& button) {
    FUserType = FChosenUserType = userType;
    MarkChosenButton(pnlUserType, button);
}

int TfrmLoginBase::GetUserTypeSetting() {
    return StrToIntDef(Options().ListValue("UserType", TableEntry(kUserTypeNames, FUserType, "")), 1);
}

void TfrmLoginBase::DisableTradeButtons() {
    btnTrader.SetEnabled(false);
    btnTraderAndHQ.SetEnabled(false);
}

// An input that was disabled for a reason of its own stays so. Exit is always possible.
void TfrmLoginBase::EnableInputs(bool enabled) {
    if (enabled) {
        for (TControl* input : std::exchange(FLockedInputs, {})) input->SetEnabled(true);
        return;
    }
    for (TControl* input : std::initializer_list<TControl*>{
             &pnlUserType, &tbcSec, &cbBusiness, &cbAccountType, &cbCellList, &cbAccount, &edtAccount, &edtPassword,
             &btnPassword, &bitBtnGetCode, &cbSecType, &edtSecurity, &btnSMS, &btnConfig, &btnTestSpeed, &btnLogin,
             &btnCertManage}) {
        if (input->Enabled()) FLockedInputs.push_back(input);
        input->SetEnabled(false);
    }
}

void TfrmLoginBase::ShowInfo(const String& text) { ShowStatus(lbInfo, text); }

void TfrmLoginBase::SetProcessText(ILoginProcess*, int, const String& text) {
    if (!text.IsEmpty()) ShowInfo(text);
}
