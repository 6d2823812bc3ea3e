// The submission of the extended window: the input check, the trading-hall and trial roads, the login pipeline with
// its choice of road (plain login, certificate manager, USB-key activation), and the post-login sequence that hands
// the logged-in account to the host.
#pragma once

#include "formex/uCompanions.h"
#include "formex/uGmCertificates.h"
#include "formex/uPostLoginDuties.h"
#include "formex/uUsbKeys.h"

struct TSubmitControls {
    TBitBtn& btnLogin;
    TBitBtn& btnExit;
    TBitBtn& btnCertManage;
    TBitBtn& btnMachineCodeManager;
    TCheckBox& chklvVip;
    TCheckBox& chkReadOK;
    TCheckBox& chkAutoJY;
    TComboBox& cbHallAccount;
    TEdit& edtHallPassword;
    TEdit& edtHallSecurity;
    TCheckBox& cbHallRemberAccount;
    TEdit& edtAccount;
    TLabel& lbAccount;
    TEdit& edtPassword;
    TLabel& lbPassword;
    TEdit& edtSecurity;
    TComboBox& cbSecType;
    TLabel& lbSecType;
    TEdit& edProjectId;
    TLabel& lbProjectId;
    TComboBox& cbHQHome;
    TComboBox& cbBusiness;
    TTimer& tmrReadUsb;
    TCheckBox& cbRemberAccount;
};

// Binds btnLogin, btnCertManage and btnMachineCodeManager.
class TExSubmit {
public:
    TExSubmit(TExLogin& login, TExLoginProcess& process, TExSecurity& security, TExAccounts& accounts,
              TLoginKinds& kinds, TUsbKeys& usbKeys, TGmCertificates& gm, TCompanions& companions,
              const TSubmitControls& controls, IExWindow& window);

    // The duties of the post-login sequence: the window's own, unless a test or an edition gives others.
    void SetPostLoginDuties(IPostLoginDuties& duties) { FDuties = &duties; }

    void btnLoginClick();
    void btnCertManageClick();
    void btnMachineCodeManagerClick();

    // The window's virtual operations, run through it.
    bool CheckLoginInput();
    bool ValidateAndSubmitLogin();

private:
    bool HallLogin();
    bool TrialLogin();
    void RunLoginPipeline();
    bool OpenIdGuard(bool& found);
    void PostLoginSequence(bool openIdFound);
    void AfterFailedLogin();
    void AfterFailedRoad();  // renews or clears the second factor by the process's type
    bool CheckSecurityInput();
    void FileCertificateLookup();
    bool RestoreCertBinding();
    bool NeedCertManager() const;
    bool NeedUsbKeyActivation() const;
    bool ActivationRoad();
    void ShowCertificateValidity();
    static bool Refuse(TWinControl& focus, const String& message, HWND owner);
    TLoginInputs BindingInputs() const;  // what the certificate binding reads

    TExLogin& FLogin;
    TExLoginProcess& FProcess;
    TExSecurity& FSecurity;
    TExAccounts& FAccounts;
    TLoginKinds& FKinds;
    TUsbKeys& FUsbKeys;
    TGmCertificates& FGm;
    TCompanions& FCompanions;
    TSubmitControls FControls;
    IExWindow& FWindow;
    TPostLoginDuties FOwnDuties{FLogin, FCompanions, FWindow};
    IPostLoginDuties* FDuties = &FOwnDuties;
};
