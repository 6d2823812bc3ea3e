// The extended login window: login kinds, certificates, PINs and the links to the programs beside it. The window keeps
// its components and its order of steps, and hands each event on to the part that holds it. Each group of operations
// names the unit that holds it.
#pragma once

#include "formex/uExEvents.h"
#include "formex/uSiteButtons.h"
#include "frame/services/ufrmMultiLang.h"

// Shown modally it ends with mrOk for a login, mrYes for market data only, a trial or the trading hall, and mrCancel
// when left. Left open, it hands its login to the market-data side and frees itself when the host sends lpcFinished.
class TfrmLoginBaseEx : public TfrmMultiLang, public TInterfacedPersistent<IProcessControl>, private IExWindow {
public:
    // When this body starts, the initialisers below have already looked up the components and
    // built the parts, in order of declaration. A virtual called from here or from a part's
    // constructor reaches this class's version at the latest, since an edition's derived window
    // does not exist yet.
    TfrmLoginBaseEx();
    // The parts are still alive while this body runs and are destroyed right after it. Clean-up
    // that needs one of them belongs here, because a base class destructor runs too late.
    ~TfrmLoginBaseEx() override;

    // ufrmLoginBaseEx.cpp: set-up, once, before the window is shown. Throws for a national-cryptography range that is
    // no number, which fails the login.
    virtual void InitLoginForm(TUserTypes userTypes, const TLoginParam& param);
    void StartInitComm() { FEvents.StartInitComm(); }  // for the first window of the process
    // A reference into FLogin, so it dies with the window. A caller that may outlive the window,
    // which can free itself, has to take its own Intf copy.
    const Intf<IAccount>& Account() const { return FLogin.FAccount; }

    // Asks FLogin and does not read edtAccount, because that edit may be showing masked text.
    virtual String GetAccountText() { return FLogin.RealAccount(); }
    virtual int GetLoginUserType() { return FLogin.GetLoginUserType(); }
    // Set when the window's login has passed, and not by a button that only closes the window with the same result.
    bool LoginSucceeded() const { return FLoggedIn; }
    virtual String GetPasswordText() { return FLogin.FPasswordInfo->GetEncodedText(); }  // never the plain one

    // Published: read by the set-up, and named by a layout.
    const String& BGImage() const { return FBGImage; }
    // Only stores the name, as the two setters below do. Nothing is loaded or repainted here, so a
    // value set after the set-up has read the old one changes nothing by itself.
    void SetBGImage(const String& value) { FBGImage = value; }
    const String& WebPage() const { return FWebPage; }
    void SetWebPage(const String& value) { FWebPage = value; }
    const String& LocalPage() const { return FLocalPage; }
    void SetLocalPage(const String& value) { FLocalPage = value; }
    const TProperty* FindProperty(const String& name) const override;

    bool CanScale(int, int) override { return false; }  // the host never rescales this window
    void SetProcessText(ILoginProcess*, int, const String& text) override {
        // An empty text leaves the last status standing. The call is virtual, so an edition's own
        // SetStatusText also gets the texts that come from the host.
        if (!text.IsEmpty()) SetStatusText(text);
    }
    // The interface declares these two slots; this window answers them with nothing, so a host's
    // call has no effect.
    void Reserved1() override {}
    void Reserved2(intptr_t) override {}

protected:
    // ufrmLoginBaseEx.cpp: the window itself.
    String GetGUIID() override;  // the system parameter "LoginUIID"
    void DoShow() override;
    void FormKeyDown(WORD& key, TShiftState shift) override {
        // The base goes first and gets the key by reference. If it sets the key to 0, FEvents sees
        // 0 and not the key that was pressed.
        TfrmMultiLang::FormKeyDown(key, shift);
        FEvents.FormKeyDown(key, shift);
    }
    // The login-progress message, "Trade-Run-Param" and WM_COPYDATA; WM_DEVICECHANGE ends here.
    void WndProc(TMessage& message) override;
    virtual void HandleLoginMessage(const String& payload);
    // Also the operations of IExWindow, so that an edition that changes them changes them for every part.
    void EnableInputs(bool enabled) override;
    // Protected here, yet the parts can call it: they work through an IExWindow reference, and C++
    // checks access against that type. The call still lands on the most derived override.
    void SetStatusText(const String& text) override;
    void ShowProgress(bool on) override;
    void ApplyProgressRecord(const TLoginProgress& record);
    void FormPaint(const TCanvas& canvas);  // the background stretched over the client, then the region
    void FormClose();

    // uExAccounts.cpp
    virtual void LoadBusinessTypes() { FAccounts.LoadBusinessTypes(); }
    // An override of one of these forwarders takes effect for calls made through the window. A
    // part that holds FAccounts and calls it directly does not pass through here, so an edition
    // that must change the step for the parts too cannot rely on the override alone.
    virtual void LoadRememberedAccounts() { FAccounts.LoadRememberedAccounts(); }
    virtual void RestoreLastLogin() { FAccounts.RestoreLastLogin(); }
    virtual void SelectCell(int cellId, bool force) { FAccounts.SelectCell(cellId, force); }
    virtual void LoadCellList(TBusinessKind kind) { FAccounts.LoadCellList(kind); }
    virtual void RestoreSavedAccount(const Intf<ISavedAccount>& entry) { FAccounts.RestoreSavedAccount(entry); }

    // uExSecurity.cpp
    virtual void NewCheckCode() { FSecurity.NewCheckCode(); }

    // uExSubmit.cpp
    virtual bool ValidateAndSubmitLogin() { return FSubmit.ValidateAndSubmitLogin(); }
    virtual bool CheckLoginInput() { return FSubmit.CheckLoginInput(); }

    // The components, as the layout groups them.
    TSpeedButton& btnTraderAndHQ = Get<TSpeedButton>("btnTraderAndHQ");
    // The string is the lookup key and the template argument the expected class; the C++ compiler
    // checks neither against the layout, so a rename has to be made on both sides. A new component
    // must be declared above the parts, or a part that takes it would be given a reference that is
    // not bound yet.
    TSpeedButton& btnTrader = Get<TSpeedButton>("btnTrader");
    TSpeedButton& btnTraderHQ = Get<TSpeedButton>("btnTraderHQ");
    TSpeedButton& btnHQ = Get<TSpeedButton>("btnHQ");
    TSpeedButton& btnApply = Get<TSpeedButton>("btnApply");
    TSpeedButton& btnHall = Get<TSpeedButton>("btnHall");

    TLabel& lbBusiness = Get<TLabel>("lbBusiness");
    TComboBox& cbBusiness = Get<TComboBox>("cbBusiness");
    TLabel& lbCell = Get<TLabel>("lbCell");
    TComboBox& cbCellList = Get<TComboBox>("cbCellList");
    TComboBox& cbAccountType = Get<TComboBox>("cbAccountType");
    TLabel& lbAccount = Get<TLabel>("lbAccount");
    TComboBox& cbAccount = Get<TComboBox>("cbAccount");
    // Its text may be masked. Code that needs the account should use GetAccountText, and code that
    // writes to the edit must expect FLogin to be working on it as well.
    TEdit& edtAccount = Get<TEdit>("edtAccount");
    TCheckBox& cbRemberAccount = Get<TCheckBox>("cbRemberAccount");
    TLabel& lbRemAccount = Get<TLabel>("lbRemAccount");
    TLabel& lbPassword = Get<TLabel>("lbPassword");
    // Several parts hold this edit, as they do btnLogin and cbSecType. An event handler assigned
    // by one part replaces the handler another has set, so look through the parts' lists below
    // before assigning one.
    TEdit& edtPassword = Get<TEdit>("edtPassword");
    TBitBtn& btnPassword = Get<TBitBtn>("btnPassword");
    TCheckBox& cbHideAccount = Get<TCheckBox>("cbHideAccount");
    TLabel& lbHideAccount = Get<TLabel>("lbHideAccount");
    TLabel& lbSecType = Get<TLabel>("lbSecType");
    TComboBox& cbSecType = Get<TComboBox>("cbSecType");
    TEdit& edtSecurity = Get<TEdit>("edtSecurity");
    TImage& imageCheck = Get<TImage>("imageCheck");
    TBitBtn& btnSecurity = Get<TBitBtn>("btnSecurity");
    TBitBtn& btnCertManage = Get<TBitBtn>("btnCertManage");
    TLabel& lbUsbKeyList = Get<TLabel>("lbUsbKeyList");
    TComboBox& cbUsbKeyList = Get<TComboBox>("cbUsbKeyList");
    TLabel& lbUsbKeyAccount = Get<TLabel>("lbUsbKeyAccount");
    TLabel& lbUsbSecType = Get<TLabel>("lbUsbSecType");
    TLabel& lbProjectId = Get<TLabel>("lbProjectId");
    TEdit& edProjectId = Get<TEdit>("edProjectId");
    TLabel& lbPin = Get<TLabel>("lbPin");
    TEdit& edtPin = Get<TEdit>("edtPin");
    TCheckBox& chkRemeberPin = Get<TCheckBox>("chkRemeberPin");
    TBitBtn& btnResetPIN = Get<TBitBtn>("btnResetPIN");
    TBitBtn& btnGmCertMng = Get<TBitBtn>("btnGmCertMng");
    TBitBtn& BitWhyGM = Get<TBitBtn>("BitWhyGM");
    TLabel& lbGmWarning = Get<TLabel>("lbGmWarning");

    // The hall has account, password and check-code fields of its own. FKinds receives most of
    // them in pointer groups, apart from the ordinary ones, so a new hall component has to be
    // added to the right group there as well as declared here.
    TLabel& lblHallAccount = Get<TLabel>("lblHallAccount");
    TComboBox& cbHallAccount = Get<TComboBox>("cbHallAccount");
    TEdit& edtHallAccount = Get<TEdit>("edtHallAccount");
    TLabel& lblHallPassword = Get<TLabel>("lblHallPassword");
    TEdit& edtHallPassword = Get<TEdit>("edtHallPassword");
    TBitBtn& btnHallPassword = Get<TBitBtn>("btnHallPassword");
    TLabel& lblHallSecType = Get<TLabel>("lblHallSecType");
    TEdit& edtHallSecurity = Get<TEdit>("edtHallSecurity");
    TImage& imgHallCheck = Get<TImage>("imgHallCheck");
    TLabel& lblHallHint = Get<TLabel>("lblHallHint");
    TLabel& lblHallReg = Get<TLabel>("lblHallReg");
    TLabel& lblHallWJPsw = Get<TLabel>("lblHallWJPsw");
    TCheckBox& cbHallRemberAccount = Get<TCheckBox>("cbHallRemberAccount");
    TLabel& lblHallRemberAccount = Get<TLabel>("lblHallRemberAccount");

    TBitBtn& btnLogin = Get<TBitBtn>("btnLogin");
    TBitBtn& btnExit = Get<TBitBtn>("btnExit");
    TBitBtn& btnConfig = Get<TBitBtn>("btnConfig");
    TBitBtn& btnTestSpeed = Get<TBitBtn>("btnTestSpeed");
    TBitBtn& btnOpenAcc = Get<TBitBtn>("btnOpenAcc");
    TBitBtn& btnOffline = Get<TBitBtn>("btnOffline");
    TBitBtn& btnHelp = Get<TBitBtn>("btnHelp");
    TSpeedButton& sbtClose = Get<TSpeedButton>("sbtClose");
    TBitBtn& btnAccountApply = Get<TBitBtn>("btnAccountApply");
    TBitBtn& btnMachineBind = Get<TBitBtn>("btnMachineBind");
    TBitBtn& btnConnectDefault = Get<TBitBtn>("btnConnectDefault");
    TBitBtn& btnConnectFast = Get<TBitBtn>("btnConnectFast");
    TBitBtn& btnMachineCodeManager = Get<TBitBtn>("btnMachineCodeManager");
    TBitBtn& btnRsaSync = Get<TBitBtn>("btnRsaSync");
    TBitBtn& btnSMS = Get<TBitBtn>("btnSMS");
    TBitBtn& btnOnLine = Get<TBitBtn>("btnOnLine");

    TCheckBox& chkUseLevel2 = Get<TCheckBox>("chkUseLevel2");
    TCheckBox& chkTradeMode = Get<TCheckBox>("chkTradeMode");
    TCheckBox& chklvVip = Get<TCheckBox>("chklvVip");
    TCheckBox& chkReadOK = Get<TCheckBox>("chkReadOK");
    TLabel& lblYSZC = Get<TLabel>("lblYSZC");
    TCheckBox& chkAutoJY = Get<TCheckBox>("chkAutoJY");

    TLabel& lbInfo = Get<TLabel>("lbInfo");
    TLabel& lbVersion = Get<TLabel>("lbVersion");
    TProgressBar& ProgressBar1 = Get<TProgressBar>("ProgressBar1");
    TLabel& lblHKHint = Get<TLabel>("lblHKHint");
    TLabel& lbHQHome = Get<TLabel>("lbHQHome");
    TComboBox& cbHQHome = Get<TComboBox>("cbHQHome");

    TPanel& pnlWelcome = Get<TPanel>("pnlWelcome");
    TWebBrowser& wbUser = Get<TWebBrowser>("wbUser");
    TWebBrowser& wbWelcome = Get<TWebBrowser>("wbWelcome");

    TTimer& timerProgress = Get<TTimer>("timerProgress");
    // FSubmit and FEvents both hold this timer, unlike the others in this block, which go to one
    // part each. Starting or stopping it in one part is felt in the other.
    TTimer& tmrReadUsb = Get<TTimer>("tmrReadUsb");
    TTimer& timerInitComm = Get<TTimer>("timerInitComm");
    TTimer& tmrSetLevel2 = Get<TTimer>("tmrSetLevel2");
    TTimer& tmrHook = Get<TTimer>("tmrHook");
    TTimer& tmrAutoLogin = Get<TTimer>("tmrAutoLogin");
    TTimer& TmrSMS60 = Get<TTimer>("TmrSMS60");

    // The parts, each bound to what it needs. They are made after the components and go before them, in the reverse
    // order of these lines: the account goes last, once its hooks and callbacks are taken back.
    TExLogin FLogin{edtAccount, cbAccount,
                    [this](const String& account) { return FAccounts.MaskAccountText(account); }};
    // The conversion of *this to the private base IExWindow is possible here because the
    // initialiser is inside the class; outside code cannot make it. The window is still under
    // construction at this point, so a part may keep the reference but should not call back
    // through it from its constructor.
    TExLoginProcess FProcess{FLogin, {cbAccountType, cbSecType, cbHQHome, cbRemberAccount, edProjectId}, *this};
    // Takes the ordinary and the hall's password and check-code fields together. The components
    // are matched by position: two neighbours of the same class, such as edtAccount and
    // edtPassword, would still compile if exchanged, but would be bound to the wrong names.
    TExSecurity FSecurity{
        FLogin,
        FProcess,
        {cbSecType,   lbSecType,  edtAccount,      lbAccount,       edtPassword,   lbPassword,
         edtSecurity, imageCheck, btnPassword,     btnSecurity,     btnCertManage, btnMachineCodeManager,
         btnRsaSync,  btnSMS,     edtHallPassword, edtHallSecurity, imgHallCheck,  btnHallPassword,
         tmrHook,     TmrSMS60},
        *this};
    // The first six arguments of the list are all speed buttons, so a wrong order goes unnoticed
    // by the compiler. Some components occur twice, singly and in a group: cbHallAccount,
    // edtHallSecurity, edtAccount and cbSecType. Whatever is done to a whole group therefore also
    // affects the single one.
    TLoginKinds FKinds{FLogin,
                       *this,
                       FSecurity,
                       {btnTrader,
                        btnTraderAndHQ,
                        btnHQ,
                        btnApply,
                        btnTraderHQ,
                        btnHall,
                        btnMachineCodeManager,
                        imageCheck,
                        edtAccount,
                        cbHallAccount,
                        edtHallSecurity,
                        cbSecType,
                        {&lblHallAccount, &lblHallPassword, &edtHallPassword, &btnHallPassword, &lblHallSecType,
                         &edtHallSecurity, &imgHallCheck, &lblHallHint, &lblHallReg, &lblHallWJPsw},
                        {&cbHallRemberAccount, &cbHallAccount, &lblHallRemberAccount},
                        {&lbCell, &cbAccountType, &cbCellList, &lbAccount, &edtAccount, &cbAccount, &btnPassword,
                         &btnSecurity, &lbPassword, &edtPassword, &lbSecType, &cbSecType},
                        {&edtSecurity, &cbRemberAccount, &lbRemAccount, &cbHideAccount, &lbHideAccount, &cbBusiness}}};
    // FLogin's mask callback calls this part although FLogin is made earlier, so no account may be
    // masked before this line has run. The two callbacks passed here look ahead in the same way,
    // to FGm and FCompanions: they must not run while FAccounts is being constructed, nor in its
    // destructor, when both of those are already gone.
    TExAccounts FAccounts{FLogin,
                          FProcess,
                          FSecurity,
                          {cbBusiness, cbCellList, cbAccountType, lbAccount, cbAccount, edtAccount, cbRemberAccount,
                           cbHideAccount, edtPassword, edtSecurity, cbSecType, cbUsbKeyList, cbHallAccount,
                           cbHallRemberAccount, lbHQHome, cbHQHome, chkTradeMode, chkUseLevel2},
                          *this,
                          {[this] { RefreshAccount(); }, [this] { FCompanions.RegisterHallAccounts(); }}};
    // The window is passed twice, once for each of the last two parameters; the parameter types
    // decide which side of it each one sees.
    TUsbKeys FUsbKeys{FLogin,
                      FProcess,
                      FSecurity,
                      FAccounts,
                      {cbUsbKeyList, lbUsbKeyList, lbUsbKeyAccount, lbUsbSecType, cbAccountType, lbRemAccount,
                       lbAccount, lbSecType, cbRemberAccount, lbCell, imageCheck, edtAccount, cbAccount, cbSecType,
                       edtSecurity, edtPassword, btnSecurity, btnLogin},
                      *this,
                      *this};
    TGmCertificates FGm{FLogin,
                        FProcess,
                        FSecurity,
                        FAccounts,
                        {btnGmCertMng, btnResetPIN, btnLogin, btnExit, BitWhyGM, lbPin, edtPin, chkRemeberPin,
                         lbGmWarning, edtAccount, edtPassword, btnPassword, cbHideAccount, cbAccount},
                        *this};
    // FCompanions needs FAccounts, and FAccounts needs FCompanions to register the hall accounts.
    // The reference goes this way and the callback above goes the other, which is what lets the
    // two be built one after the other.
    TCompanions FCompanions{
        FLogin, FProcess, FAccounts, FKinds, {cbBusiness, cbAccount, cbHQHome, btnHQ, btnTraderAndHQ, btnOnLine},
        *this};
    // Takes every part made before it, so it has to stay below them. A part that FSubmit is to use
    // in future must be declared above this line.
    TExSubmit FSubmit{FLogin,
                      FProcess,
                      FSecurity,
                      FAccounts,
                      FKinds,
                      FUsbKeys,
                      FGm,
                      FCompanions,
                      {btnLogin,        btnExit,         btnCertManage,       btnMachineCodeManager,
                       chklvVip,        chkReadOK,       chkAutoJY,           cbHallAccount,
                       edtHallPassword, edtHallSecurity, cbHallRemberAccount, edtAccount,
                       lbAccount,       edtPassword,     lbPassword,          edtSecurity,
                       cbSecType,       lbSecType,       edProjectId,         lbProjectId,
                       cbHQHome,        cbBusiness,      tmrReadUsb,          cbRemberAccount},
                      *this};
    // Made last and so destroyed first, which means that the parts it refers to outlive it. The
    // combo boxes and edits in the two inner lists are passed as pointers; cbAccount, edtAccount
    // and edtPassword follow singly, so whatever is applied to the lists alone does not reach
    // these three.
    TExEvents FEvents{FLogin,
                      FProcess,
                      FSecurity,
                      FAccounts,
                      FKinds,
                      FUsbKeys,
                      FCompanions,
                      {btnLogin,
                       btnExit,
                       btnConnectFast,
                       sbtClose,
                       btnApply,
                       btnHQ,
                       btnAccountApply,
                       btnHelp,
                       btnOpenAcc,
                       btnMachineBind,
                       imageCheck,
                       imgHallCheck,
                       chkReadOK,
                       lbRemAccount,
                       cbRemberAccount,
                       lbHideAccount,
                       cbHideAccount,
                       lblHallRemberAccount,
                       cbHallRemberAccount,
                       lbInfo,
                       lblHallReg,
                       lblHallWJPsw,
                       lblYSZC,
                       chkUseLevel2,
                       ProgressBar1,
                       timerInitComm,
                       timerProgress,
                       tmrAutoLogin,
                       tmrReadUsb,
                       tmrSetLevel2,
                       wbUser,
                       wbWelcome,
                       {&cbAccountType, &cbBusiness, &cbCellList, &cbHallAccount, &cbSecType, &cbUsbKeyList, &cbHQHome},
                       {&edtHallAccount, &edtHallPassword, &edtHallSecurity, &edtPin},
                       cbAccount,
                       edtAccount,
                       edtPassword},
                      *this,
                      *this};

private:
    // IExWindow
    HWND WindowHandle() override { return Handle(); }
    bool IsShownModally() override { return IsModal(); }
    void SetWindowResult(TModalResult result) override {
        // Only mrOk counts as a login: mrYes and mrCancel leave the flag false, and a later result
        // other than mrOk clears it again. The flag is set before the result, so it is already
        // right for code that reacts to the result. A button that sets the modal result without
        // coming through here leaves the flag alone, which is why callers should ask
        // LoginSucceeded and not just compare with mrOk.
        FLoggedIn = result == mrOk;
        SetModalResult(result);
    }
    // Hands out the window itself, so the reference is good only as long as the window lives.
    IProcessControl& ProcessControl() override { return *this; }

    // ufrmLoginBaseEx.cpp: the set-up's own steps.
    void ApplyHKHint();
    void ApplyAutoLoginData();
    void FocusFirstInput();
    void FinishLogin();  // the host's lpcFinished

    // FAccounts runs this as its first callback. The change comes before the exit, the order in
    // which a user's typing and leaving the edit would bring them, and only FGm's handlers are
    // called.
    void RefreshAccount() {  // the account edit's change and exit, with no sender
        FGm.edtAccountChange();
        FGm.edtAccountExit();
    }

    // These fields stand below the parts, so they are initialised after them and destroyed before
    // them. A part's constructor or destructor must not reach them through the window: a result
    // set that early would be overwritten by the false below.
    String FBGImage = "BK.bmp";
    String FWebPage;
    String FLocalPage = "welcome.htm";
    bool FLoggedIn = false;  // the window's own login has passed
};
