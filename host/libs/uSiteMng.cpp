#include "host/libs/uSiteMng.h"

#include "frame/intf/uHostExports.h"
#include "host/libs/uExport.h"
#include "host/libs/uParams.h"
#include "host/libs/uUser.h"
#include "host/libs/ufrmDialog.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

std::vector<Intf<IServerItem>> TradeSites() { return ItemsOf(SystemParam()->GetTradeServers()); }

String AddressOf(const Intf<IServerItem>& site) { return Format("%s:%d", site->GetAddress(), site->GetPort()); }

int PortIn(const String& address) { return StrToIntDef(address.After(":"), 0); }

// A dialog that the module shows itself.
class TfrmSiteDialog : public TfrmDialog {
public:
    using TfrmDialog::TfrmDialog;

protected:
    void DoShow() override {
        TfrmDialog::DoShow();
        if (!User().Notices(Dialog())) SetModalResult(mrCancel);
    }
};

class TfrmSiteManager : public TfrmSiteDialog {
public:
    TfrmSiteManager() : TfrmSiteDialog(Describe()) {}

private:
    static TDialog Describe() {
        TDialog dialog{.Name = "DoSiteMng",
                       .Caption = "站点管理",
                       .Text = "本次运行使用的交易站点:",
                       .Buttons = {{"确定", IDOK}, {"取消", IDCANCEL}},
                       .Objection = Objection};
        for (const auto& site : TradeSites()) dialog.Inputs.push_back({site->GetSiteName(), false, AddressOf(site)});
        return dialog;
    }

    static String Objection(const TDialog& dialog) {
        for (const TDialogInput& input : dialog.Inputs) {
            const int port = PortIn(input.Text);
            if (input.Text.Before(":").IsBlank() || port < 1 || port > MAXWORD) return input.Label + "应填写 地址:端口";
        }
        return {};
    }

    void Agreed() override {
        for (size_t i = 0; i < FSites.size(); ++i) {
            const String& address = Dialog().Inputs[i].Text;
            FSites[i]->SetAddress(address.Before(":").Trimmed());
            FSites[i]->SetPort(PortIn(address));
        }
    }

    std::vector<Intf<IServerItem>> FSites = TradeSites();
};

std::unique_ptr<TForm> NewCommSettings() {
    TStringArray lines;
    if (const auto config = SystemParam()->GetConnectOptions().Try(&IConnectOptions::GetCurrent)) {
        const TProxyKind kind = config->GetProxyKind();
        lines.push_back(Format("代理类型: %s", TableEntry(ProxyKindNames, kind)));
        if (kind != pkNoProxy)
            lines.push_back(Format("代理地址: %s:%d", config->GetProxyHost(), config->GetProxyPort()));
    }
    for (const auto& site : TradeSites()) lines.push_back(site->GetSiteName() + ": " + AddressOf(site));
    return CreateForm<TfrmSiteDialog>(TDialog{"CommunictionServerSet", "通讯设置", Join(lines, kLineBreak)});
}

// No site is really reached, so there are no times to show.
std::unique_ptr<TForm> NewSpeedTest() {
    TStringArray lines;
    for (const auto& site : TradeSites()) lines.push_back(Format("%s (%s)", site->GetSiteName(), AddressOf(site)));
    return CreateForm<TfrmSiteDialog>(TDialog{"SiteSpeedTest", "站点测速", Join(lines, kLineBreak)});
}

TFormClass WINAPI CommunictionServerSet() { return NewCommSettings; }

TFormClass WINAPI DoSiteMng() { return NewSiteManager; }

TFormClass WINAPI SiteSpeedTest() { return NewSpeedTest; }

}  // namespace

std::unique_ptr<TForm> NewSiteManager() { return CreateForm<TfrmSiteManager>(); }

HOST_EXPORT_API(CommunictionServerSet);
HOST_EXPORT_API(DoSiteMng);
HOST_EXPORT_API(SiteSpeedTest);

}  // namespace host
