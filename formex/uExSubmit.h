// The submission of the extended window: the input check, the trading-hall and trial roads, the login pipeline with
// its choice of road (plain login, certificate manager, USB-key activation), and the post-login sequence that hands
// the logged-in account to the host.
#pragma once

#include "formex/uCompanions.h"
#include "formex/uGmCertificates.h"
#include "formex/uUsbKeys.h"

// The duties after a login that other parts of the window hold, in the order of the sequence. The sequence runs the
// window's own steps between them (the pending conditional orders among them), and asks the conditions that are its
// own before it calls a duty; the other conditions are the duties'. Until a window has them, the sequence runs its own
// steps alone.
class IPostLoginDuties {
public:
    virtual bool BindOpenIdAccount() = 0;  // false stops the sequence
    virtual void WriteLoginRecord() = 0;
    virtual void StartAutoTradeFor(const Intf<IAccount>& account) = 0;
    virtual void CheckCertExpiry() = 0;
    virtual void ShowIpoLuckyHint() = 0;
    virtual void ShowIpoWarning() = 0;  // called for an account whose IPO warning flag is "1"
    virtual void ShowProductRiskChange() = 0;
    virtual void ShowIpoShortBalance() = 0;  // called when "IPOApplyInfo" is "1"
    virtual String CheckCorpInfo() = 0;
    virtual void ShowAssureScaleWarning() = 0;
    virtual void ShowRiskTestExpiry() = 0;
    virtual void ConfirmRiskAssessment() = 0;
    virtual void CheckSuitabilityAgreements() = 0;
    virtual void ShowMainBoardRiskDisclosure() = 0;

protected:
    ~IPostLoginDuties() = default;
};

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

    void SetPostLoginDuties(IPostLoginDuties* duties) { FDuties = duties; }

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
    IPostLoginDuties* FDuties = nullptr;
};
