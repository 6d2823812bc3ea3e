// The small services of the host: debug log, language texts, skin and automatic trading.
#pragma once

#include "frame/intf/uAccountIntf.h"

struct IDebug : IUnknown {
    INTERFACE_ID(IUnknown, "50e40c56-74c2-4e41-955a-deff5d341f9a");

    virtual void WriteLog(const String& source, const String& message) = 0;
    virtual void WriteLevelLog(const String& message, TLogLevel level, int tag) = 0;
};

// The module holds these two for the host and calls nothing of them.
struct ITcpDebug : IUnknown {
    INTERFACE_ID(IUnknown, "f57caea4-05f9-4506-80da-9bd2d0cb682e");
};

struct IEventList : IUnknown {
    INTERFACE_ID(IUnknown, "e5c0031c-6f2b-4657-8eb0-f4d971e9d2bf");
};

struct IResIntf : IUnknown {
    INTERFACE_ID(IUnknown, "543b503b-15d8-4add-acf1-54f4fe7a2ef3");

    virtual HBITMAP GetBitmap(const String& name) = 0;  // a new bitmap that the caller owns; null when there is none
    virtual String GetString(int id) = 0;
};

struct ILangEngin : IResIntf {
    INTERFACE_ID(IResIntf, "59e9c80c-f54e-45fa-84d1-c226fbe57455");

    virtual void RegisterWindow(HWND window) = 0;
    virtual void UnregisterWindow(HWND window) = 0;
    virtual String GetLangSuffix() = 0;
};

struct ISkin : IUnknown {
    INTERFACE_ID(IUnknown, "b19539a8-4684-4891-a06f-86c7d75385a3");

    virtual uint8_t GetActive() = 0;  // 1 while a skin is active
    virtual void SkinWindow(HWND window) = 0;
    virtual void LoadSkin(const String& name) = 0;
};

// What a running automatic trade may offer in order to learn its account.
struct IAutoTradeClient : IUnknown {
    INTERFACE_ID(IUnknown, "71172898-2ee3-4292-919b-5f6a60e7a92b");

    virtual void AttachAccount(const Intf<IAccount>& account) = 0;
};

struct IAutoTradeRun : IUnknown {
    INTERFACE_ID(IUnknown, "9b4da8dd-f835-4cd0-91cb-75a487d8f8c3");

    virtual Intf<IUnknown> GetClient(bool create) = 0;
};

// The automatic trading of one fund account. The module calls only its ninth operation.
struct IAutoTradeAccount : IUnknown {
    INTERFACE_ID(IUnknown, "2e74c085-ae90-4e19-a7dc-2d2b9809fa22");

    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual Intf<IAutoTradeRun> Start(bool create) = 0;
};

struct IAutoTradePlatform : IUnknown {
    INTERFACE_ID(IUnknown, "5fd8a08c-a25c-46a4-93c5-f56aedce8ccb");

    virtual Intf<IAutoTradeAccount> FindAccount(const String& fundAccount) = 0;
};
