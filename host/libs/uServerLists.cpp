#include "host/libs/uServerLists.h"

#include "frame/intf/uHostExports.h"
#include "host/libs/uExport.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

class TServerItem : public TNodeObject<IServerItem> {
public:
    using TNodeObject::TNodeObject;

    String GetSiteName() override { return FNode.Get("name"); }
    void SetSiteName(const String& value) override { FNode.Set("name", value); }
    String GetAddress() override { return FNode.Get("address"); }
    void SetAddress(const String& value) override { FNode.Set("address", value); }
    int GetPort() override { return FNode.Number("port"); }
    void SetPort(int value) override { FNode.SetNumber("port", value); }
    int GetSslPort() override { return FNode.Number("sslPort"); }
    void SetSslPort(int value) override { FNode.SetNumber("sslPort", value); }
};

class TCommConfig : public TNodeObject<ICommConfig> {
public:
    using TNodeObject::TNodeObject;

    TProxyKind GetProxyKind() override { return static_cast<TProxyKind>(FNode.Number("proxyKind", pkNoProxy)); }
    String GetProxyHost() override { return FNode.Get("proxyHost"); }
    int GetProxyPort() override { return FNode.Number("proxyPort"); }
    String GetProxyUserName() override { return FNode.Get("proxyUser"); }
    String GetProxyPassword() override { return FNode.Get("proxyPassword"); }
};

TParamNode CurrentEntry(const TParamNode& list) { return list.Child(list.Number("current")); }

class TConnectOptions : public TNodeObject<IConnectOptions> {
public:
    using TNodeObject::TNodeObject;

    // Without an entry the connection is a direct one.
    Intf<ICommConfig> GetCurrent() override { return MakeIntf<TCommConfig>(CurrentEntry(FNode)); }
};

class TServerList : public TNodeObject<IRedirectSiteList> {
public:
    TServerList(TParamNode list, TParamNode options, int netType = 0)
        : TNodeObject(std::move(list)), FOptions(std::move(options)), FNetType(netType) {}

    int GetCount() override { return static_cast<int>(Sites().size()); }
    Intf<IServerItem> GetItem(int index) override {
        const std::vector<TParamNode> sites = Sites();
        return index >= 0 && index < std::ssize(sites) ? MakeIntf<TServerItem>(sites[index]) : nullptr;
    }
    Intf<IServerItem> GetCurrent() override { return GetItem(FNetType == 0 ? FNode.Number("current") : 0); }
    Intf<IServerList> GetSubList(int netType) override { return MakeIntf<TServerList>(FNode, FOptions, netType); }
    TConnectParam GetConnectParam(int index, int kind, int timeout, const TCertInfo& certInfo) override {
        return {GetItem(index), ConnectOptionsIn(FOptions)->GetCurrent(), certInfo, timeout, kind};
    }

    void SetItemIndex(int index) override { FNode.SetNumber("current", index); }
    Intf<IServerItem> AddSite() override { return MakeIntf<TServerItem>(FNode.AddItem()); }
    void Clear() override { FNode.Clear(); }

private:
    // A site without a network type belongs to all of them.
    std::vector<TParamNode> Sites() const {
        std::vector<TParamNode> sites = FNode.Children();
        std::erase_if(sites, [this](const TParamNode& site) {
            return FNetType != 0 && site.Number("netType", FNetType) != FNetType;
        });
        return sites;
    }

    TParamNode FOptions;
    int FNetType;
};

class TRedirectSites : public TInterfacedObject<ISiteListHolder> {
public:
    explicit TRedirectSites(TParamNode options) : FOptions(std::move(options)) {}

    Intf<IServerList> GetTradeSites() override { return ServersIn(FTradeSites, FOptions); }
    Intf<IServerList> GetAuthSites() override { return ServersIn(FAuthSites, FOptions); }

private:
    TParamNode FOptions;
    TParamNode FTradeSites{"List"};
    TParamNode FAuthSites{"List"};
};

void WINAPI MakeServerList(Intf<IServerList>& list, const TSiteServerInfoDynArray& sites) {
    const auto made = MakeIntf<TServerList>(TParamNode("List"), TParamNode());
    for (const TSiteServerInfo& site : sites) {
        const Intf<IServerItem> item = made->AddSite();
        item->SetSiteName(FieldText(site.Name));
        item->SetAddress(FieldText(site.Host));
        item->SetPort(site.Port);
    }
    list = made;
}
HOST_EXPORT("MakeServerList", MakeServerList);

}  // namespace

Intf<IServerList> ServersIn(const TParamNode& list, const TParamNode& options) {
    return MakeIntf<TServerList>(list, options);
}

Intf<IConnectOptions> ConnectOptionsIn(const TParamNode& options) { return MakeIntf<TConnectOptions>(options); }

Intf<ISiteListHolder> NewRedirectSites(const TParamNode& options) { return MakeIntf<TRedirectSites>(options); }

}  // namespace host
