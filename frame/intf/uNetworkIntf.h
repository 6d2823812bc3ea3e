// Connections, web requests, the speed test and the updater's information.
#pragma once

#include "frame/intf/uServerIntf.h"

struct IAsyncTCPClient : IUnknown {
    INTERFACE_ID(IUnknown, "4b36bc62-e7da-4f41-ac91-b013c30e936b");

    virtual bool Connect(const Intf<IServerItem>& site, const Intf<ICommConfig>& options, const TCertInfo& certInfo,
                         int timeout, int kind) = 0;
    virtual bool Connect(const TConnectParam& param, int flags) = 0;
    virtual bool IsConnected() = 0;
    virtual void Disconnect(int reason) = 0;
    virtual bool WasAborted() = 0;  // the last attempt ended because the connection was closed under it
    virtual String GetLastErrorText() = 0;
    virtual int GetLastErrorCode() = 0;
    virtual int GetSiteValue() = 0;
    virtual void SetJrid(const String& value) = 0;
    virtual intptr_t GetSslHandle() = 0;  // for the certificate-access library
};

struct IHttpClient : IUnknown {
    INTERFACE_ID(IUnknown, "d145003e-9ed8-46fd-a624-35bc45d2ac9a");

    virtual void SetCommConfig(const Intf<ICommConfig>& config) = 0;
    virtual void SetPostMode(bool post) = 0;
    virtual String Request(const String& address, const TStringArray& params) = 0;
    virtual bool DownloadFile(const String& address, const String& fileName) = 0;
};

// What the speed test learned of a site.
struct ISpeedTestSite : IUnknown {
    INTERFACE_ID(IUnknown, "3735970f-f2c8-4d01-b699-f09a19d2809e");

    virtual Intf<IServerItem> GetServer() = 0;
    virtual Intf<IAsyncTCPClient> GetTcpClient() = 0;  // the connection that the test opened
    virtual String GetUpgradeText() = 0;
    virtual uint8_t GetUpgradeFlag() = 0;
    virtual int GetSiteValue() = 0;
    virtual String GetUpdateCRC() = 0;
    virtual String GetUpdateContent() = 0;
    virtual String GetEdUrl() = 0;
    virtual String GetIpPort() = 0;
    virtual String GetClientIP() = 0;
};

struct ISpeedTest : IUnknown {
    INTERFACE_ID(IUnknown, "0a14c51e-6342-4df5-9f51-eeee16c93e60");

    virtual void SetServerList(const Intf<IServerList>& list, const Intf<ICommConfig>& options, int mode) = 0;
    virtual bool Execute(int reserved1, int reserved2, int reserved3, int reserved4, bool collectUpdateData) = 0;
    virtual void Cancel() = 0;
    virtual Intf<ISpeedTestSite> GetFastSite() = 0;
};

// The update information that the updater library keeps.
struct IUpdateInfoList : IUnknown {
    INTERFACE_ID(IUnknown, "71eeadc1-67ea-4805-8074-2eed603e5235");

    virtual String GetCRC() = 0;
    virtual void SetCRC(const String& value) = 0;
    virtual String GetContent() = 0;
    virtual void SetContent(const String& value) = 0;
    virtual String GetFileName() = 0;
    virtual String GetLocalFileName() = 0;
    virtual String GetVersionMark() = 0;
    virtual String GetClientMark() = 0;
    virtual void SaveToFile(const String& fileName) = 0;
};
