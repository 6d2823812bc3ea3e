#include "process/uTradeConnection.h"

#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uSysAPIsEntry.h"
#include "frame/intf/uFunctionNumbers.h"
#include "process/uServerConnect.h"
#include "runtime/base/uText.h"

namespace {

constexpr int kFailHintWidth = 600;

// A speed test that was held to one network type gets a second chance on all of them.
bool ConnectWithRetry(TLoginState& state, ServerKind kind, String& errorText) {
    if (ConnectToServer(state, kind, errorText)) return true;
    const bool measuresSites = kind == ServerKind::ZB || ChoosesFastestSite(state.Options());
    if (!measuresSites || ChosenNetType() == 0) return false;
    errorText = {};
    return ConnectToServer(state, kind, errorText, Attempt::Retry);
}

bool ConnectToAnyServer(TLoginState& state, String& errorText) {
    const bool guomi = UsesGuomiServers();
    if (guomi && ConnectWithRetry(state, ServerKind::Guomi, errorText)) return true;

    const bool triesOrdinary = !guomi || ChoosesFastestSite(state.Options());
    if (triesOrdinary && ConnectWithRetry(state, ServerKind::Trade, errorText)) return true;

    const bool hasZBServers = state.Options().Try(&IAccountParam::GetZBServers).Try(&IServerList::GetCount) > 0;
    return hasZBServers && ConnectWithRetry(state, ServerKind::ZB, errorText);
}

bool IsReLoginInBackground(const TLoginState& state) {
    return state.IsReLogin() && AccountManager().Try(&IAccountMgr::GetCurrentAccount) != state.Account();
}

void NotifySiteName(const String& name) {
    TSiteNameNotice notice;
    FillField(notice.Name, name);
    BizContnrIntf().Try(&IBizContnr::Notify, ncSiteName, RecordBytes(notice));
}

void ReportConnectFailure(const TLoginState& state, const String& errorText) {
    if (errorText.IsEmpty() || state.Account()->GetLoginAccount().IsEmpty()) return;
    if (const String hint = SystemOptions().Text("ConnectFailHint"); !hint.IsEmpty()) {
        SysAPIsEntry().ShowInfoPrompt("连接失败提醒", hint, kFailHintWidth, 0);
        return;
    }
    BizContnrIntf().Try(&IBizContnr::NotifyConnectFailed);
    state.Warn(errorText);
}

}  // namespace

bool GetServerList(TLoginState& state, const String& branchNo, const String& password) {
    if (!state.Options().IsOn("NeedGetServerList")) return true;
    state.ShowProgress("正在获取服务器列表...");
    return BizContnrIntf().Try(&IBizContnr::GetServerList, branchNo, state.GetAccountContent(), password);
}

bool ConnectTradeServer(TLoginState& state) {
    String errorText;
    const bool connected = ConnectToAnyServer(state, errorText);
    if (IsReLoginInBackground(state)) return connected;

    if (connected) {
        NotifySiteName(state.Account()->GetCurrentSite().Try(&IServerItem::GetSiteName));
    } else {
        ReportConnectFailure(state, errorText);
    }
    return connected;
}

bool ReachTradeServer(TLoginState& state) {
    return GetServerList(state, state.Account()->GetBranchNo(), {}) && ConnectTradeServer(state);
}
