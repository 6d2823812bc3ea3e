#include "process/uTokenCheck.h"

#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"
#include "process/uPasswordChange.h"

namespace {

constexpr char kSyncCaption[] = "动态口令同步";

// The errno of a token request.
constexpr char kAccepted[] = "0";
constexpr char kRefused[] = "-64001";
constexpr char kTokenDrifted[] = "-64002";
constexpr char kAccountFrozen[] = "-64003";
constexpr char kPasswordExpired[] = "-64004";
constexpr char kSessionRefused[] = "-64007";
constexpr char kPasswordExpiring[] = "-64008";

enum class TVerdict { Passed, Failed, CheckAgain };

TVerdict PassedIf(bool passed) { return passed ? TVerdict::Passed : TVerdict::Failed; }

void KeepTokenCookie(IAccount& account, const String& cookie) {
    account.SetCookie(cookie);
    account.SetTokenCookie(cookie);
}

TVerdict ActOnAnswer(TLoginState& state, ITokenRequest& request) {
    IAccount& account = *state.Account();
    const auto hint = [&](const char* text) { return state.Options().TextOr("LoginFailHint", text); };
    const String errorNo = request.GetValue("errno");
    String cookie;
    const bool hasCookie = request.TryGetLongValue("cookie", cookie);

    if (errorNo == kAccepted) {
        if (hasCookie) KeepTokenCookie(account, cookie);
        return TVerdict::Passed;
    }
    if (errorNo == kTokenDrifted) {
        account.SetCookie(cookie);
        String token;
        const String prompt = hint("动态口令需要同步，请在动态口令变化后输入新的动态口令!");
        const bool typed = SysAPIsEntry().QNInputQuery(kSyncCaption, prompt, token, true);
        state.SetSecurityCode(typed ? token : String());
        return typed ? TVerdict::CheckAgain : TVerdict::Failed;
    }
    if (errorNo == kPasswordExpired || errorNo == kPasswordExpiring) {
        KeepTokenCookie(account, cookie);
        const bool change = errorNo == kPasswordExpired
            || ShowMsg(mkQuestion, hint("客户您好,您的密码即将过期,是否马上修改?")) == IDYES;
        return PassedIf(!change || ChangeExpiredPassword(state, cookie, FromMemoryForm(state.GetPassword())));
    }
    if (errorNo == kRefused || errorNo == kSessionRefused) {
        state.Warn(hint("登录失败!"));
        account.SetCookie("");
    } else if (errorNo == kAccountFrozen) {
        state.Warn(hint("您的帐户已被冻结，请联系服务中心!"));
    }
    return TVerdict::Failed;
}

TVerdict CheckOnce(TLoginState& state) {
    state.ShowProgress("正在校验动态口令...");
    const String cookie = state.Account()->GetCookie();
    TRequest<ITokenRequest> request(cookie.IsEmpty() ? reqTokenAuth : reqTokenAuthSession);
    if (!request) return TVerdict::Failed;

    request.For(state.Account())
        .Values({{"account", state.GetAccountContent()},
                 {"rsakey", state.GetSecurityCode()},
                 {"userpassword", EncryptForSending(FromMemoryForm(state.GetPassword()))}});
    if (state.GetSecType() == stNewRSAKey)
        request.Values({{"logintype", "2"}, {"challengecode", state.GetChallengeCode()}});
    if (!cookie.IsEmpty()) request->SetLongValue("cookie", cookie);

    const TAnswer answer = request.Run();
    if (answer.Executed()) return ActOnAnswer(state, *request);
    if (!state.IsCancelled()) state.Warn(answer.ErrorText);
    return TVerdict::Failed;
}

}  // namespace

bool CheckRSAKey(TLoginState& state) {
    TVerdict verdict = CheckOnce(state);
    while (verdict == TVerdict::CheckAgain) verdict = CheckOnce(state);
    return verdict == TVerdict::Passed;
}

String FetchChallengeCode(TLoginState& state) {
    TRequest<ITokenRequest> request(reqTokenAuth);
    if (!request) return {};
    state.ShowProgress("正在获取令牌挑战码...");
    request.For(state.Account()).Values({{"account", state.GetAccountContent()}, {"logintype", "1"}});
    if (!request.Run().Executed()) return {};

    const bool given = request->GetValue("errno") == kAccepted;
    state.ShowProgress(given ? "获取令牌挑战码成功..." : "获取令牌挑战码失败...");
    return given ? request->GetValue("challengecode") : String();
}

void SyncToken(TLoginState& state, const String& prompt) {
    state.ShowProgress(" ");
    String first, second;
    if (!SysInputRSAKey(kSyncCaption, prompt, first, second)) return;

    TRequest<ITradeLoginRequest> request(reqTokenSync);
    if (!request) return;
    request.Fields({{"dyn_pwd1", first}, {"dyn_pwd2", second}, {"content_type", state.GetContentType()}});
    request.For(state.Account());
    request->SetInputContent(state.GetInputContent());
    request->SetBranchNo(state.Account()->GetBranchNo());
    request->SetAccountContent(state.GetAccountContent());
    request->SetPassword(EncryptForSending(FromMemoryForm(state.GetPassword())));
    if (request.Run().AcceptedOrWarn()) ShowMsg(mkInformation, "动态口令同步成功!");
}
