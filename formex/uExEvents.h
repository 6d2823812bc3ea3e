// The small events of the extended window: keyboard navigation and shortcuts, leaving the window, the help, account,
// trial and binding buttons, the clickable labels, the timers with the one-time start-up work, and the two browsers.
#pragma once

#include "formex/uExSubmit.h"
#include "runtime/ui/uWebBrowser.h"

struct TEventControls {
    TBitBtn& btnLogin;
    TBitBtn& btnExit;
    TBitBtn& btnConnectFast;
    TSpeedButton& sbtClose;
    TSpeedButton& btnApply;
    TSpeedButton& btnHQ;
    TBitBtn& btnAccountApply;
    TBitBtn& btnHelp;
    TBitBtn& btnOpenAcc;
    TBitBtn& btnMachineBind;
    TImage& imageCheck;
    TImage& imgHallCheck;
    TCheckBox& chkReadOK;
    TLabel& lbRemAccount;
    TCheckBox& cbRemberAccount;
    TLabel& lbHideAccount;
    TCheckBox& cbHideAccount;
    TLabel& lblHallRemberAccount;
    TCheckBox& cbHallRemberAccount;
    TLabel& lbInfo;
    TLabel& lblHallReg;
    TLabel& lblHallWJPsw;
    TLabel& lblYSZC;
    TCheckBox& chkUseLevel2;
    TProgressBar& ProgressBar1;
    TTimer& timerInitComm;
    TTimer& timerProgress;
    TTimer& tmrAutoLogin;
    TTimer& tmrReadUsb;
    TTimer& tmrSetLevel2;
    TWebBrowser& wbUser;
    TWebBrowser& wbWelcome;
    // The combos and edits whose key-down handler moves the focus, by the table of the handlers.
    std::vector<TComboBox*> TabbingCombos;  // cbAccountType … cbUsbKeyList, and cbHQHome
    std::vector<TEdit*> TabbingEdits;       // edtHallAccount, edtHallPassword, edtHallSecurity, and edtPin
    TComboBox& cbAccount;
    TEdit& edtAccount;
    TEdit& edtPassword;
};

// Binds every handler above but the form's own key events, which the window hands on.
class TExEvents {
public:
    TExEvents(TExLogin& login, TExLoginProcess& process, TExSecurity& security, TExAccounts& accounts,
              TLoginKinds& kinds, TUsbKeys& usbKeys, TCompanions& companions, const TEventControls& controls,
              TForm& window, IExWindow& exWindow);

    // The base form's shortcuts have run: Esc, "Ctrl+Alt+D" and "Ctrl+Alt+T".
    void FormKeyDown(WORD& key, TShiftState shift);
    // Enter moves the focus on, and from btnLogin or btnConnectFast clicks btnLogin.
    void FormKeyPress(wchar_t& key);
    void StartInitComm() { FControls.timerInitComm.SetEnabled(true); }
    void StartAutoLogin() { FControls.tmrAutoLogin.SetEnabled(true); }
    void btnExitClick();
    void sbtCloseClick();

private:
    void StopOrCancel();           // the hall's service check, else the running login
    void HandOverNothing() const;  // the all-zero record, for a window left open
    void timerInitCommTimer();
    void tmrSetLevel2Timer();
    void wbUserNavigateComplete2(TWebBrowser& browser);
    void btnHelpClick() const;

    TExLogin& FLogin;
    TExLoginProcess& FProcess;
    TExSecurity& FSecurity;
    TExAccounts& FAccounts;
    TLoginKinds& FKinds;
    TUsbKeys& FUsbKeys;
    TCompanions& FCompanions;
    TEventControls FControls;
    TForm& FWindow;
    IExWindow& FExWindow;
};
