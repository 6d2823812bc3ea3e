// The parameter library's lists of servers and the options for reaching them.
#pragma once

#include "frame/intf/uGlobalStruct.h"
#include "runtime/base/uInterface.h"

struct IServerItem : IUnknown {
    INTERFACE_ID(IUnknown, "064abcf8-ad67-4781-bf5e-b16a076b6b2c");

    virtual String GetSiteName() = 0;
    virtual void SetSiteName(const String& value) = 0;
    virtual String GetAddress() = 0;
    virtual void SetAddress(const String& value) = 0;
    virtual int GetPort() = 0;
    virtual void SetPort(int value) = 0;
    virtual int GetSslPort() = 0;
    virtual void SetSslPort(int value) = 0;
};

// One way of reaching the servers: directly or through a proxy.
struct ICommConfig : IUnknown {
    INTERFACE_ID(IUnknown, "18f4b43b-2e23-4072-97e1-b1f7880067eb");

    virtual TProxyKind GetProxyKind() = 0;
    virtual String GetProxyHost() = 0;
    virtual int GetProxyPort() = 0;
    virtual String GetProxyUserName() = 0;
    virtual String GetProxyPassword() = 0;
};

struct IConnectOptions : IUnknown {
    INTERFACE_ID(IUnknown, "8e566d5c-6cf0-4374-b6f8-a53d7f1af3b6");

    virtual Intf<ICommConfig> GetCurrent() = 0;
};

// The time-out and the kind that the module asks of every connection.
inline constexpr int kConnectTimeoutMs = 60000;
inline constexpr int kConnectKind = 2;

// All that a connection needs, gathered by a server list.
struct TConnectParam {
    Intf<IServerItem> Site;
    Intf<ICommConfig> Options;
    TCertInfo CertInfo;
    int Timeout = 0;
    int Kind = 0;
};

struct IServerList : IUnknown {
    INTERFACE_ID(IUnknown, "3d6afe3d-2eb1-4a25-b2c5-60654bbd7e93");

    virtual int GetCount() = 0;
    virtual Intf<IServerItem> GetItem(int index) = 0;
    virtual Intf<IServerItem> GetCurrent() = 0;             // the default site
    virtual Intf<IServerList> GetSubList(int netType) = 0;  // network type 0 gives every site
    virtual TConnectParam GetConnectParam(int index, int kind, int timeout, const TCertInfo& certInfo) = 0;
};

struct IRedirectSiteList : IServerList {
    INTERFACE_ID(IServerList, "2a883435-ada1-4874-a938-c589ed471d67");

    virtual void SetItemIndex(int index) = 0;
    virtual Intf<IServerItem> AddSite() = 0;
    virtual void Clear() = 0;
};

// The sites that the servers have handed over. Each list is also an IRedirectSiteList.
struct ISiteListHolder : IUnknown {
    INTERFACE_ID(IUnknown, "c06adf3a-bd7b-4d4a-af35-44fa5993aadc");

    virtual Intf<IServerList> GetTradeSites() = 0;
    virtual Intf<IServerList> GetAuthSites() = 0;
};
