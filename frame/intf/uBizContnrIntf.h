// The business container, which is the host's main window, and the services that it hands out.
#pragma once

#include <functional>

#include "frame/intf/uGlobalStruct.h"
#include "frame/intf/uNetworkIntf.h"

struct IBizContnr : IUnknown {
    INTERFACE_ID(IUnknown, "b0f39532-9b7a-44c4-89f4-65e3a2c67c52");

    virtual void ShowFunction(int funcRef, int mode) = 0;
    virtual void OpenFunction(int funcId, int param) = 0;
    virtual void SetCurrentLogin(const Intf<IAsyncTCPClient>& connection) = 0;  // may be null
    virtual bool GetServerList(const String& branchNo, const String& account, const String& password) = 0;
    virtual void CancelLoginWait() = 0;
    virtual void CancelLoginConnect() = 0;
    virtual void ApplyTrialAccount(HWND owner) = 0;
    virtual bool CheckTrialUser(const String& account, const String& password) = 0;
    virtual void Notify(int code, const String& data) = 0;  // a TNotifyCode
    virtual bool IsAppFormMode() = 0;
    virtual void MachineBind(bool first, bool second) = 0;
    virtual void RefreshCommSettings() = 0;
    virtual bool GetFileVerChecked() = 0;
    virtual void SetFileVerChecked(bool value) = 0;
    virtual String GetTradeRunParam() = 0;
    virtual void NotifyAccountLogin(intptr_t accountRef, int state) = 0;
    virtual bool HasAutoLoginData() = 0;
    virtual String GetAutoLoginAccount() = 0;
    virtual String GetAutoLoginPassword() = 0;  // encrypted with the object of LoadAES
    virtual void SetExceptDll(const String& value) = 0;
    virtual String GetUpdateMark() = 0;
    virtual void NotifyConnectFailed() = 0;
    virtual void LoginFormReady() = 0;
};

// The channel to the market-data side.
struct IHQInitInfoTrans : IUnknown {
    INTERFACE_ID(IUnknown, "d4a91f36-9598-4167-aab7-32853385cd6e");

    virtual void SendLoginInfo(HWND window, TLoginResult& record) = 0;
    virtual void SetLoginInfo(TLoginResult& record) = 0;
    virtual void SetLoginWindow(HWND window) = 0;
    virtual void OpenHallRegister() = 0;
    virtual void OpenHallPasswordReset() = 0;
    virtual void SetHQHome(int code) = 0;
};

// Receives `count` records of TOpenIdAccount as the bytes of `stream`.
using THallAccountCallback = std::function<void(int count, const String& stream, bool isDefault)>;

enum TServiceCallbackCode : int { scHallAccounts = 131, scDefaultHallAccount = 136 };

struct IServiceCheck : IUnknown {
    INTERFACE_ID(IUnknown, "d995f593-42eb-459a-b37f-775e1d0d6489");

    virtual void RunCheck(const String& branchNo, const String& fundAccount, const String& cookie) = 0;
    virtual void Stop() = 0;
    virtual bool CheckHallAccount(const String& account, const String& password, String& errorText) = 0;
    virtual void RegisterCallback(int code, THallAccountCallback callback) = 0;  // an empty one takes the last one back
};

struct IQueryUserRight : IUnknown {
    INTERFACE_ID(IUnknown, "7e9662c9-8788-406b-87e1-65342dde036c");

    virtual void QueryRight(HWND window, const String& clientId) = 0;
};

struct IDoSiteMng : IUnknown {
    INTERFACE_ID(IUnknown, "4d033923-b79e-44fd-952e-7490c9ce65d5");

    virtual void Reserved1() = 0;
    virtual void ShowSiteManager() = 0;
};
