// The standard login window, and the base of its editions. Each group of operations names the unit that holds it.
#pragma once

#include <vector>

#include "forms/shared/uAccountEdit.h"
#include "forms/shared/uAccountSwitch.h"
#include "forms/shared/uCertBinding.h"
#include "forms/shared/uCheckCode.h"
#include "forms/shared/uLoginInputs.h"
#include "forms/shared/uSecureInput.h"
#include "frame/services/uEncodeInfoImp.h"
#include "frame/services/uOptions.h"
#include "frame/services/ufrmMultiLang.h"
#include "runtime/ui/uStdControls.h"
#include "runtime/ui/uWebBrowser.h"

// Shown modally it ends with mrOk for a login and mrYes for market data only. Otherwise it reports to the market-data
// side, and has its owner free it when the host sends lpcFinished.
class TfrmLoginBase : public TfrmMultiLang, public TInterfacedPersistent<IProcessControl> {
public:
    TfrmLoginBase();  // stands alone, with no user types
    explicit TfrmLoginBase(TUserTypes userTypes, const TLayouts& derived = {});
    ~TfrmLoginBase() override;

    void SelectBusinessKind(int kind);  // nothing happens unless the window offers it
    void StartInitComm();               // for the first window of the process

    const Intf<IAccount>& Account() const { return FAccount; }
    // Set when the window's login has passed, and not by a button that only closes the window with the same result.
    bool LoginSucceeded() const { return FLoginSucceeded; }
    virtual String GetAccountText() { return FAccountEdit.Text(); }
    virtual String GetPasswordText() { return FPasswordInfo->GetEncodedText(); }
    virtual int GetUserTypeSetting();  // the number by which the host knows the user type

    bool CanScale(int, int) override { return false; }
    void SetProcessText(ILoginProcess* sender, int code, const String& text) override;
    void Reserved1() override {}
    void Reserved2(intptr_t) override {}

protected:
    TOptions Options() const { return OptionsOf(FAccount); }

    // Set-up and chrome: ufrmLoginBase.cpp.
    void AfterLayout() override;
    void DoShow() override;
    void FormKeyDown(WORD& key, TShiftState shift) override;
    virtual void InitWindow();
    virtual int GetClientPanelHeight();
    virtual void EnableInputs(bool enabled);
    virtual void ShowInfo(const String& text);
    virtual void DisableTradeButtons();
    void SetUserTypeButtons(TUserType userType, TSpeedButton& button);

    // Business, cell and account: ufrmLoginBaseSelection.cpp.
    virtual void LoadBusinessTypes();
    virtual void SelectBusiness(int kind);
    virtual void SelectCell(int cellId, bool force);
    virtual void LoadRememberedAccounts();
    virtual void RestoreLastLogin();
    virtual void ApplySavedAccount(const Intf<ISavedAccount>& item);
    String MaskAccountText(const String& text) const;
    Intf<IConfigItem> AccountTypeItem() const;
    bool IsTrialAccountType() const;

    // Secrets and security types: ufrmLoginBaseSecurity.cpp.
    virtual void RefreshCheckCode();
    TSecType GetCurrentSecType() const;
    void SetSecurityText(const String& text);

    // Checking and logging in: ufrmLoginBaseSubmit.cpp.
    virtual void btnLoginClick();
    virtual bool ValidateInput();
    virtual bool ExecuteLogin();
    const Intf<ILoginProcess>& GetLoginProcess();
    TLoginInputs Inputs();

    // After the login, and the host's messages: ufrmLoginBaseHandOver.cpp.
    void WndProc(TMessage& message) override;
    virtual void HandleLoginMessage(const String& payload);
    virtual void ApplyProgressRecord(const TLoginProgress& record);
    void ShowProgress(bool on);
    // Reports a successful login: with that result when modal, else to the market-data side, which mrYes tells of
    // market data only.
    void HandOver(TModalResult result);
    void btnExitClick();

    // On cbAccountType: the edition lays out the row of the cell list itself.
    static constexpr int kOwnCellRowTag = 999;

    TLabel& lblCallWe = Get<TLabel>("lblCallWe");
    TLabel& lblSysNotice = Get<TLabel>("lblSysNotice");
    TPanel& pnlClient = Get<TPanel>("pnlClient");
    TPanel& pnlUserType = Get<TPanel>("pnlUserType");
    TSpeedButton& btnTrader = Get<TSpeedButton>("btnTrader");
    TSpeedButton& btnTraderAndHQ = Get<TSpeedButton>("btnTraderAndHQ");
    TSpeedButton& btnHQ = Get<TSpeedButton>("btnHQ");
    TPanel& pnlLoginInfo = Get<TPanel>("pnlLoginInfo");

    TPanel& pnlBusiness = Get<TPanel>("pnlBusiness");
    TLabel& lbBusiness = Get<TLabel>("lbBusiness");
    TComboBox& cbBusiness = Get<TComboBox>("cbBusiness");
    TPanel& pnlCell = Get<TPanel>("pnlCell");
    TLabel& lbCell = Get<TLabel>("lbCell");
    TComboBox& cbAccountType = Get<TComboBox>("cbAccountType");
    TComboBox& cbCellList = Get<TComboBox>("cbCellList");

    TPanel& pnlAccount = Get<TPanel>("pnlAccount");
    TLabel& lbAccount = Get<TLabel>("lbAccount");
    TComboBox& cbAccount = Get<TComboBox>("cbAccount");
    TEdit& edtAccount = Get<TEdit>("edtAccount");
    TCheckBox& cbRemberAccount = Get<TCheckBox>("cbRemberAccount");
    TLabel& lbRemAccount = Get<TLabel>("lbRemAccount");

    TPanel& pnlPassword = Get<TPanel>("pnlPassword");
    TLabel& lbPassword = Get<TLabel>("lbPassword");
    TEdit& edtPassword = Get<TEdit>("edtPassword");
    TBitBtn& btnPassword = Get<TBitBtn>("btnPassword");
    TCheckBox& cbHideAccount = Get<TCheckBox>("cbHideAccount");
    TLabel& lbHideAccount = Get<TLabel>("lbHideAccount");

    TPanel& pnlGetCode = Get<TPanel>("pnlGetCode");
    TLabel& lblGetCode = Get<TLabel>("lblGetCode");
    TImage& ImageFT = Get<TImage>("ImageFT");
    TBitBtn& bitBtnGetCode = Get<TBitBtn>("bitBtnGetCode");
    TCheckBox& cbHideAccount2 = Get<TCheckBox>("cbHideAccount2");
    TLabel& lbHideAccount2 = Get<TLabel>("lbHideAccount2");

    TPanel& pnlSecurity = Get<TPanel>("pnlSecurity");
    TLabel& lbSecType = Get<TLabel>("lbSecType");
    TComboBox& cbSecType = Get<TComboBox>("cbSecType");
    TEdit& edtSecurity = Get<TEdit>("edtSecurity");
    TImage& imageCheck = Get<TImage>("imageCheck");
    TLabel& lbCertPass = Get<TLabel>("lbCertPass");
    TBitBtn& btnSMS = Get<TBitBtn>("btnSMS");

    TPanel& pnlButton = Get<TPanel>("pnlButton");
    TBitBtn& btnConfig = Get<TBitBtn>("btnConfig");
    TBitBtn& btnTestSpeed = Get<TBitBtn>("btnTestSpeed");
    TBitBtn& btnLogin = Get<TBitBtn>("btnLogin");
    TBitBtn& btnExit = Get<TBitBtn>("btnExit");
    TBitBtn& btnCertManage = Get<TBitBtn>("btnCertManage");
    TBitBtn& btnUserGuide = Get<TBitBtn>("btnUserGuide");

    TPanel& pnlInfo = Get<TPanel>("pnlInfo");
    TLabel& lbInfo = Get<TLabel>("lbInfo");
    TLabel& lbLink = Get<TLabel>("lbLink");
    TLabel& lbVersion = Get<TLabel>("lbVersion");
    TProgressBar& ProgressBar1 = Get<TProgressBar>("ProgressBar1");
    TTabControl& tbcSec = Get<TTabControl>("tbcSec");
    TPanel& pnlWelcome = Get<TPanel>("pnlWelcome");
    TWebBrowser& wbIntro = Get<TWebBrowser>("wbIntro");
    TTimer& timerProgress = Get<TTimer>("timerProgress");
    TTimer& tmrHook = Get<TTimer>("tmrHook");
    TTimer& tmrWbIntro = Get<TTimer>("tmrWbIntro");

    const TUserTypes FUserTypes;
    const TAccountSwitch FAccountSwitch{FUserTypes.Contains(utCustom)};
    const Intf<IAccount>& FAccount = FAccountSwitch.Account();
    const Intf<IEncodeInfo> FPasswordInfo = MakeIntf<TEncodeInfo>();
    const Intf<IEncodeInfo> FSecurityInfo = MakeIntf<TEncodeInfo>();
    TSecureInput FSecureInput{tmrHook};
    TAccountEdit FAccountEdit{edtAccount, cbAccount, [this](const String& text) { return MaskAccountText(text); }};
    TCheckCode FCheckCode;
    TColor FFontColor = clBlack;
    TUserType FUserType = utTrader;        // of the next login
    TUserType FChosenUserType = utTrader;  // with a user-type button

private:
    // ufrmLoginBase.cpp
    void BindChrome();
    void ApplyBackground();
    void ApplyFontColor();
    void CreateWebRect();
    void InitInfoLine();
    void PlaceClientPanel();
    void FormShow();
    bool ShowLoginNewPage();
    void ShowIntroPage(const String& key);
    void FormKeyPress(wchar_t& key);
    void btnTestSpeedClick();

    // ufrmLoginBaseSelection.cpp
    void BindSelection();
    void FillBusinessList();
    void LayOutCellRow();
    void FillAccountTypes();
    void SelectChosenCell(bool force);
    void cbBusinessChange();
    void cbAccountTypeChange();
    void cbRemberAccountClick();
    void HideAccountClick(const TCheckBox& clicked, TCheckBox& twin);

    // ufrmLoginBaseSecurity.cpp
    void BindSecurity();
    Intf<IConfigItem> SecTypeItem() const;
    void FillSecTypes();
    void SelectSecType(TSecType type);
    void SelectSmsSecType() { SelectSecType(stMobileIdentifyCode); }
    void cbSecTypeChange();
    void LayOutSecurityRow();
    void tbcSecChange();
    void tmrWbIntroTimer();
    void ShowChallengeCode(const String& code);

    // ufrmLoginBaseSubmit.cpp
    void BindSubmit();
    bool Refuse(TEdit& edit, const String& message);
    bool RequireText(TEdit& edit, const TControl& named);
    bool ValidateSecurity();
    bool ValidateCheckCode();
    bool ValidateCertPassword();
    bool PrepareUsbCertificate();
    ILoginProcess& PreparedProcess();
    bool PreLogin(const TLoginInputs& inputs);
    void ManageCertificates();
    void ResetSecurityAfterFailure();
    void DoLogin();
    void bitBtnGetCodeClick();
    void RequestSmsClick();

    // ufrmLoginBaseHandOver.cpp
    void BindHandOver();
    void RunPostLoginDuties();
    bool GuidePageIsDue() const;
    TLoginResult BuildLoginResult();
    void SendLoginInfo(TLoginResult record);
    void btnHQClick();
    void Finish();

    Intf<ILoginProcess> FLoginProcess;
    TCertBinding FCertBinding;
    TBitmap FBackground;
    RECT FSecurityBounds{};                // of edtSecurity beside cbSecType
    String FAccountCaption;                // of lbAccount, as the layout gives it
    std::vector<TControl*> FLockedInputs;  // those that EnableInputs has disabled
    String FChallengeCode;
    int FBusinessKind = bkNone;
    bool FStandalone = false;
    bool FExitPressed = false;
    bool FLoginClicked = false;  // and not the button of the certificate manager
    bool FLoginSucceeded = false;
};
