#include "process/uRedirect.h"

#include "frame/core/uQNGridRecord.h"
#include "process/uRoad.h"
#include "runtime/base/uConvert.h"

namespace {

constexpr int kMaxRedirects = 5;

void ApplyRedirectSites(const TOptions& options, const String& table) {
    TQNGrid grid("\x02", "\x01");
    grid.LoadFromText(table);

    const auto sites =
        options.Try(&IAccountParam::GetRedirectSites).Try(&ISiteListHolder::GetTradeSites).As<IRedirectSiteList>();
    if (!sites) return;
    sites->Clear();
    sites->SetItemIndex(0);
    for (int row = 0; row < grid.Count(); ++row) {
        const auto site = sites->AddSite();
        if (!site) continue;
        const int port = StrToIntDef(grid.GetFieldValue(row, "ssl_port"), 0);
        site->SetSiteName(grid.GetFieldValue(row, "site_name"));
        site->SetAddress(grid.GetFieldValue(row, "address"));
        site->SetPort(port);
        site->SetSslPort(port);
    }
}

}  // namespace

bool IsRedirect(const TTradeLoginReply& reply) {
    return reply.Value("access_redirect") == "1" && reply.Value("errorno") == "301";
}

bool FollowRedirect(TLoginState& state, const TTradeLoginReply& reply) {
    if (TRoad::CountRedirect(state) > kMaxRedirects) {
        state.Warn("服务器重定向次数过多，登录失败！");
        return false;
    }
    ApplyRedirectSites(state.Options(), reply.LongValue("jyjr"));
    return TRoad::RunInner(state, &ILoginProcess::Login);
}
