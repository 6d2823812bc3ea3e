#include "formex/uSiteButtons.h"

#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uSiteMngEntry.h"
#include "frame/intf/uFunctionNumbers.h"

namespace {

struct TSiteRule {
    char Notice;          // the one character of notice 122
    const char* Setting;  // "ChooseTradeServerType"
};

constexpr TSiteRule kSiteRules[] = {
    {'\1', "0"},  // TSiteChoice::Default
    {'\0', "2"},  // TSiteChoice::Fastest
};

}  // namespace

void btnConfigClick() {
    const auto container = BizContnrIntf();
    if (container.Try(&IBizContnr::IsAppFormMode)) {
        SiteMngEntry().CommunictionServerSet();
        container->RefreshCommSettings();
    } else {
        SiteMngEntry().DoSiteMng();
    }
}

void btnTestSpeedClick(const TOptions& options) {
    if (options.IsOn("ClientHQ50")) {
        BizContnrEntry().DoSiteMngIntf().Try(&IDoSiteMng::ShowSiteManager);
    } else {
        SiteMngEntry().SiteSpeedTest();
    }
}

void ConnectSite(TSiteChoice choice, const TOptions& options, TButton& btnLogin) {
    const auto container = BizContnrIntf();
    if (!container) return;
    const TSiteRule& rule = kSiteRules[static_cast<int>(choice)];
    container->Notify(ncSiteChoice, String(&rule.Notice, 1));
    options.Set("ChooseTradeServerType", rule.Setting);
    btnLogin.Click();
}
