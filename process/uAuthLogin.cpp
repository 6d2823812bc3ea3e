#include "process/uAuthLogin.h"

#include "process/uAccountUpdate.h"
#include "process/uServerConnect.h"
#include "process/uTradeLoginRequest.h"

namespace {

bool ConnectAuthServer(TLoginState& state) {
    String errorText;
    if (ConnectToServer(state, ServerKind::Auth, errorText)) return true;
    if (!errorText.IsEmpty()) state.Warn(errorText);
    return false;
}

bool DoAuthLogin(TLoginState& state, const String& statusText) {
    state.ShowProgress(statusText);
    const TLoginExchange exchange = SendLoginRequest(state, lvAuth, reqAuthLogin);
    if (!exchange.Answer.Executed() && state.IsCancelled()) return false;
    if (!exchange.Answer.AcceptedOrWarn(state.GetOwnerWindow()) || !exchange.Succeeded()) return false;

    const TAccountUpdate update(state, exchange.Reply, lvAuth);
    if (exchange.Reply.IsNewLogin) update.CopyNewAccount();
    update.CopyEveryAccount();
    update.CopyLoginValues();
    state.Account()->SetLoggedIn(true);
    return true;
}

bool LoadBindInfo(TLoginState& state) {
    state.ShowProgress("获取绑定信息");
    String errorText;
    if (state.Account()->LoadBindInfo(errorText)) return true;
    state.Warn(errorText);
    return false;
}

}  // namespace

bool AuthenticateMember(TLoginState& state) {
    if (!ConnectAuthServer(state) || !DoAuthLogin(state, "正在认证登录...")) return false;
    if (state.IsCancelled() || !state.Account()->IsLoggedIn() || !LoadBindInfo(state)) return false;
    state.Account()->NotifyReLogin(kLinkUsable);
    return true;
}
