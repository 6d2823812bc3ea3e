// The member-account login window. It logs a member account in at the broker's unified authentication service, and
// then, without further questions, each trading account bound to it whose password the module keeps.
#pragma once

#include "forms/shared/uSecureInput.h"
#include "frame/intf/uLoginPIntf.h"
#include "frame/services/uEncodeInfoImp.h"
#include "frame/services/ufrmMultiLang.h"
#include "runtime/ui/uStdControls.h"
#include "runtime/ui/uWebBrowser.h"

// Ends with mrOk once the member account has logged in; any other way to close it is a refusal.
class TfrmQNLogin : public TfrmMultiLang, public TInterfacedPersistent<IProcessControl> {
public:
    TfrmQNLogin();
    ~TfrmQNLogin() override;

    void SetProcessText(ILoginProcess* sender, int code, const String& text) override;
    void Reserved1() override {}
    void Reserved2(intptr_t) override {}

protected:
    void FormKeyDown(WORD& key, TShiftState shift) override;

    // The check code now shown. It is kept as it is, since the picture shows it to anyone anyway.
    String FCaptcha;

private:
    const Intf<ILoginProcess>& GetLoginProcess();
    void FormShow();
    void LoadSavedAccounts();
    void NewCaptcha();
    void ShowInfo(const String& text);
    void EnableInput(bool flag);
    bool CheckInputs();
    void RememberMemberAccount();
    void LoginLinkedAccounts(const String& memberAccount, const String& password);
    void LoginLinkedAccount(const Intf<IDataItem>& row, const String& password, const String& inputContent);

    void btnLoginClick();
    void cbAccountKeyDown(WORD& key);
    void FormKeyPress(wchar_t& key);

    TImage& Image1 = Get<TImage>("Image1");
    TImage& Image2 = Get<TImage>("Image2");
    TComboBox& cbAccount = Get<TComboBox>("cbAccount");
    TEdit& edtPassword = Get<TEdit>("edtPassword");
    TEdit& edtSecurity = Get<TEdit>("edtSecurity");
    TImage& imageCheck = Get<TImage>("imageCheck");
    TWebBrowser& WebBrowser1 = Get<TWebBrowser>("WebBrowser1");
    TBitBtn& btnLogin = Get<TBitBtn>("btnLogin");
    TLabel& lblReg = Get<TLabel>("lblReg");
    TLabel& lblForgetPsw = Get<TLabel>("lblForgetPsw");
    TLabel& lbInfo = Get<TLabel>("lbInfo");
    TTimer& tmrHook = Get<TTimer>("tmrHook");

    const Intf<IEncodeInfo> FPasswordInfo = MakeIntf<TEncodeInfo>();
    TSecureInput FSecureInput{tmrHook};
    Intf<ILoginProcess> FLoginProcess;
    String FPubUrl;
    String FRegUrl;
    String FForgetPswUrl;
};

// Shows the window modally and frees it. True when the member account has logged in.
bool RunMemberLogin();
