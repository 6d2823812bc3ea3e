// The login process: fill in its properties, run one road, then read the result and the account.
#pragma once

#include "frame/intf/uAccountIntf.h"
#include "frame/intf/uProcessIntf.h"

// SetAccount comes before every road. While the account already holds a login, the getters of content type, password,
// security type, security code, remember flag and entrust safety answer for that login, whatever was set.
struct ILoginProcess : IProcess {
    INTERFACE_ID(IProcess, "e7fff11e-6c74-4e70-a287-9a9adc287bc6");

    virtual void SetAccount(const Intf<IAccount>& account) = 0;
    virtual void SetInputContent(const String& value) = 0;
    virtual String GetInputContent() = 0;
    virtual void SetAccountContent(const String& value) = 0;
    virtual String GetAccountContent() = 0;
    virtual void SetContentType(const String& value) = 0;
    virtual String GetContentType() = 0;
    virtual void SetPassword(const String& value) = 0;  // in its AES-ECB form
    virtual String GetPassword() = 0;
    virtual void SetSecType(TSecType value) = 0;
    virtual TSecType GetSecType() = 0;
    virtual void SetSecurityCode(const String& value) = 0;  // the second secret, plain
    virtual String GetSecurityCode() = 0;
    virtual void SetProcessControl(const Intf<IProcessControl>& sink) = 0;
    virtual bool Login() = 0;
    virtual bool LoginLinkedAccount(String& errorText) = 0;
    virtual bool GetRememberAccount() = 0;
    virtual void SetRememberAccount(bool value) = 0;
    virtual bool ConnectAndCheckUpdate() = 0;
    virtual bool LoginTrialUser() = 0;
    virtual void SetOwnerWindow(HWND value) = 0;
    virtual HWND GetOwnerWindow() = 0;
    virtual bool GetFundAccount() = 0;  // a road: asks for the fund account and makes it the account to log in
    virtual bool CheckAccount() = 0;
    virtual void SetEntrustSafety(int value) = 0;
    virtual int GetEntrustSafety() = 0;
    virtual String GetChallengeCode() = 0;
    virtual void SetChallengeCode(const String& value) = 0;
    virtual bool SendTradeLogin() = 0;
    virtual bool QueryClientRights(const String& status, const String& rightsIndex, const String& rightName,
                                   bool showErrors) = 0;
    virtual bool ChangeClientRights(const String& rightsIndex, const String& actionText, const String& rightName,
                                    int itemId) = 0;
    virtual bool CheckCertificate() = 0;
    virtual void SetBusinessKind(TBusinessKind value) = 0;  // has no effect: the kind is that of the account's cell
    virtual TBusinessKind GetBusinessKind() = 0;
    virtual bool StartServiceCheck(const String& branchNo, const String& fundAccount, const String& cookie) = 0;
    virtual bool BindCertificate() = 0;
    virtual bool ActivateCertificate() = 0;
    virtual void SetProjectId(const String& value) = 0;
    virtual String GetProjectId() = 0;
    virtual TUserType GetUserType() = 0;
    virtual void SetUserType(TUserType value) = 0;
    virtual void RequestSmsPassword() = 0;
    virtual bool SendPreLoginRequest() = 0;
    virtual void ManageMachineCode() = 0;
    virtual void GetTokenChallengeCode(String& code) = 0;
    virtual void SyncDynamicPassword(const String& prompt) = 0;
    virtual bool LoginInBackground() = 0;
    virtual bool AuthLogin() = 0;
    virtual String GetHQHome() = 0;
    virtual void SetHQHome(const String& value) = 0;
    virtual String GetSystemId() = 0;
    virtual void SetSystemId(const String& value) = 0;
    virtual int GetLinkedAccountIndex() = 0;
    virtual void SetLinkedAccountIndex(int value) = 0;
    virtual bool GetSilentMode() = 0;
    virtual void SetSilentMode(bool value) = 0;
};
