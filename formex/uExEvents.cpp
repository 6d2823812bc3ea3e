#include "formex/uExEvents.h"

#include "forms/shared/uStartUp.h"
#include "forms/shared/uWindowChrome.h"
#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/entries/uTestEntry.h"

namespace {

// A page in wbUser may open neither boxes nor windows of its own.
constexpr const char* kSilencingScripts[] = {
    "window.open=function(){return true}",
    "window.alert=function(){return true}",
    "window.showModalDialog=function(){return true}",
    "window.showModelessDialog=function(){return true}",
};

constexpr char kDefaultHelpFile[] = "Setting\\help.CHM";

bool IsTab(WORD key) { return key == VK_TAB; }

// Tab and Shift+Tab move the focus on or back; `arrows` adds Up and Down for the edits, which then see no such key. A
// handler that another part bound runs first, and may take the key.
void BindTabbing(TWinControl& control, TForm& window, bool arrows) {
    control.OnKeyDown = [&control, &window, arrows, before = std::move(control.OnKeyDown)](WORD& key,
                                                                                           TShiftState shift) {
        if (before) before(key, shift);
        bool forward = true;
        if (IsTab(key)) {
            forward = (shift & ssShift) == 0;
        } else if (arrows && (key == VK_UP || key == VK_DOWN)) {
            forward = key == VK_DOWN;
        } else {
            return;
        }
        key = 0;
        window.SelectNext(&control, forward);
    };
}

}  // namespace

TExEvents::TExEvents(TExLogin& login, TExLoginProcess& process, TExSecurity& security, TExAccounts& accounts,
                     TLoginKinds& kinds, TUsbKeys& usbKeys, TCompanions& companions, const TEventControls& controls,
                     TForm& window, IExWindow& exWindow)
    : FLogin(login),
      FProcess(process),
      FSecurity(security),
      FAccounts(accounts),
      FKinds(kinds),
      FUsbKeys(usbKeys),
      FCompanions(companions),
      FControls(controls),
      FWindow(window),
      FExWindow(exWindow) {
    TEventControls& c = FControls;
    c.btnExit.OnClick = [this] { btnExitClick(); };
    c.sbtClose.OnClick = [this] { sbtCloseClick(); };
    c.btnAccountApply.OnClick = [this] {
        BizContnrIntf().Try(&IBizContnr::ApplyTrialAccount, FExWindow.WindowHandle());
    };
    c.btnApply.OnClick = [this] {
        FKinds.SelectUserTypeButton(FControls.btnApply);
        BizContnrIntf().Try(&IBizContnr::ApplyTrialAccount, FExWindow.WindowHandle());
    };
    c.btnHelp.OnClick = [this] { btnHelpClick(); };
    c.btnOpenAcc.OnClick = [this] { OpenLink(FLogin.Options().Text("OpenAccountLink")); };
    c.btnMachineBind.OnClick = [] { BizContnrIntf().Try(&IBizContnr::MachineBind, true, true); };
    c.imageCheck.OnClick = [this] { FSecurity.NewCheckCode(); };
    c.imgHallCheck.OnClick = [this] { FSecurity.NewHallCheckCode(); };
    c.chkReadOK.OnClick = [this] {
        const TOptions options = FLogin.Options();
        options.SetFlag("IsReadOK", FControls.chkReadOK.Checked());
        options.Save();
    };

    c.lbRemAccount.OnClick = [this] { FControls.cbRemberAccount.Toggle(); };
    c.lbHideAccount.OnClick = [this] { FControls.cbHideAccount.Toggle(); };
    c.lblHallRemberAccount.OnClick = [this] { FControls.cbHallRemberAccount.Toggle(); };
    c.lbInfo.OnClick = [this] { OpenLink(FLogin.Options().Text("LoginLinkURL")); };
    c.lbInfo.OnMouseMove = [this](POINT) {
        if (!FLogin.Options().Text("LoginLinkURL").IsEmpty()) FControls.lbInfo.SetCursor(crHandPoint);
    };
    c.lblHallReg.OnClick = [this] {
        BizContnrEntry().HQInitInfoTransIntf().Try(&IHQInitInfoTrans::OpenHallRegister);
        FControls.btnExit.Click();
    };
    c.lblHallWJPsw.OnClick = [this] {
        BizContnrEntry().HQInitInfoTransIntf().Try(&IHQInitInfoTrans::OpenHallPasswordReset);
        FControls.btnExit.Click();
    };
    c.lblYSZC.OnClick = [this] { OpenLink(FControls.lblYSZC.Hint()); };

    c.timerInitComm.OnTimer = [this] { timerInitCommTimer(); };
    c.timerProgress.OnTimer = [this] { FControls.ProgressBar1.StepIt(); };
    c.tmrAutoLogin.OnTimer = [this] {
        FControls.tmrAutoLogin.SetEnabled(false);
        FControls.btnLogin.Click();
    };
    c.tmrReadUsb.OnTimer = [this] { FUsbKeys.ReadUsbKeyCerts(); };
    c.tmrSetLevel2.OnTimer = [this] { tmrSetLevel2Timer(); };

    // Bound before the first navigation: an address that fails leaves the welcome page in front for good.
    c.wbUser.OnNavigateError = [this](const String&, bool& cancel) {
        cancel = true;
        FControls.wbUser.Tag = 1;
    };
    c.wbUser.OnNavigateComplete2 = [this](const String&) { wbUserNavigateComplete2(FControls.wbUser); };

    for (TComboBox* combo : c.TabbingCombos) BindTabbing(*combo, FWindow, false);
    for (TEdit* edit : c.TabbingEdits) BindTabbing(*edit, FWindow, true);
    c.cbAccount.OnKeyDown = [this](WORD& key, TShiftState) {
        if (IsTab(key)) {
            key = 0;
            FControls.edtPassword.SetFocus();
        } else if (key == VK_RETURN) {
            key = 0;
            FControls.edtAccount.SetFocus();
        }
    };
}

void TExEvents::FormKeyDown(WORD& key, TShiftState shift) {
    if (key == VK_ESCAPE && !FExWindow.IsShownModally()) FControls.btnExit.Click();
    if (shift != (ssCtrl | ssAlt)) return;
    if (key == 'D') OpenDLLDebug();
    if (key == 'T' && FLogin.Options().IsOn("CanShowTest")) RunDllTest();
}

void TExEvents::FormKeyPress(wchar_t& key) {
    if (key != VK_RETURN) return;
    key = 0;
    FWindow.SelectNext();
    const TWinControl* focused = FWindow.ActiveControl();
    if (focused == &FControls.btnLogin || focused == &FControls.btnConnectFast) FControls.btnLogin.Click();
}

void TExEvents::btnExitClick() {
    FLogin.FExiting = true;
    StopOrCancel();
    if (!FExWindow.IsShownModally()) HandOverNothing();
}

void TExEvents::sbtCloseClick() {
    StopOrCancel();
    if (FExWindow.IsShownModally()) {
        FWindow.Close();
    } else {
        HandOverNothing();
    }
}

void TExEvents::StopOrCancel() {
    if (FLogin.FLoginKind == utHall) {
        BizContnrEntry().ServiceCheckIntf().Try(&IServiceCheck::Stop);
    } else {
        FProcess.GetLoginProcess().Try(&ILoginProcess::CancelLogin);
    }
}

// The market-data side learns that the window was left.
void TExEvents::HandOverNothing() const { FCompanions.HandOver({}); }

void TExEvents::timerInitCommTimer() {
    FControls.timerInitComm.SetEnabled(false);
    const String autoHQ = SystemOptions().Text("AutoHQ");
    if (autoHQ == "1" || autoHQ == "2") {
        FControls.btnHQ.Click();
        return;
    }
    StartTradingHall();
    QueueConnectionWarmUp();
}

// Exactly one Level-2 notice: through the box's own handler when it changes, else directly.
void TExEvents::tmrSetLevel2Timer() {
    FControls.tmrSetLevel2.SetEnabled(false);
    TCheckBox& box = FControls.chkUseLevel2;
    const bool wanted = FLogin.Options().IsOn("HQConnectLevel2");
    if (box.Visible() && box.Checked() != wanted) {
        box.SetChecked(wanted);
    } else {
        TExAccounts::NotifyLevel2(box.Checked());
    }
}

void TExEvents::wbUserNavigateComplete2(TWebBrowser& browser) {
    if (FControls.wbUser.Tag == 0) FControls.wbUser.BringToFront();
    for (const char* script : kSilencingScripts) browser.ExecScript(script, "JavaScript");
}

void TExEvents::btnHelpClick() const {
    const TOptions options = FLogin.Options();
    const String address = options.Text("LoginHelpURL");
    if (!address.IsEmpty()) {
        OpenLink(address);
    } else {
        OpenLink(SystemConst().AppPath() + options.TextOr("HelpFile", kDefaultHelpFile));
    }
}
