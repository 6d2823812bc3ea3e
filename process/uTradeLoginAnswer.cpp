#include "process/uTradeLoginAnswer.h"

#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/services/uSystemFunc.h"
#include "process/uAccountUpdate.h"
#include "process/uBusinessDuties.h"
#include "process/uLastLogin.h"
#include "process/uLoginNotices.h"
#include "process/uPhoneBinding.h"
#include "process/uSafetyRestrictions.h"
#include "process/uSubAccounts.h"
#include "process/uVersionCheck.h"
#include "runtime/base/uConvert.h"

namespace {

constexpr int kLoggedInAgain = 1;

// Keeps a margin account out of a stock cell, and any other out of a margin cell.
bool CheckAssetProperty(const TLoginState& state, const TRecord& record) {
    if (!state.Options().IsOn("LoginAssetPropCheck")) return true;
    const TBusinessKind kind = state.Account()->GetBusinessKind();
    const String property = record["asset_prop"];
    const bool misplaced =
        (kind == bkStock && !property.IsEmpty()) || (kind == bkRZRQ && property != "C" && property != "D");
    if (misplaced) ShowMsg(mkWarning, "登录失败，账号错误或不存在！");
    return !misplaced;
}

bool AdmitNewAccount(TLoginState& state, const TTradeLoginReply& reply, const TAccountUpdate& update) {
    if (AccountManager().Try(&IAccountMgr::IsAccountLoggedIn, reply.AccountText, state.GetBusinessKind())) {
        if (!reply.Silent) state.Warn(Format(LangText(txtAlreadyLoggedIn), reply.AccountText));
        return false;
    }
    update.CopyNewAccount();
    ShowLoginNotices(state, reply);
    ReportLastLogin(state, reply);
    state.Options().Try(&IAccountParam::AfterTradeLogin);
    update.CopyIdentityDocument();
    return true;
}

bool CheckClientVersionIfAsked(TLoginState& state, const TRecord& record) {
    return record["check_client_ver"] != "1"
        || CheckClientVersion(state, record["checkClient_OpFlag"], record["UpdateFlag"]);
}

bool RunDuties(TLoginState& state, const TTradeLoginReply& reply) {
    if (!ApplySafetyRestrictions(state, reply) || !ChangeFirstLoginPassword(state, reply)) return false;
    if (!reply.IsNewLogin) {
        BizContnrIntf().Try(&IBizContnr::NotifyAccountLogin, state.Account()->GetAccountRef(), kLoggedInAgain);
    } else if (!RunBusinessDuties(state, reply)) {
        return false;
    }
    if (!HandlePasswordState(state, reply)) return false;
    if (state.IsTeller()) LoginTellerAccounts(state, reply);

    const bool phoneBound = CheckPhoneBinding(reply.AccountText);
    if (SystemOptions().IsOn("RZRQLoginAttempt") && state.GetBusinessKind() == bkStock) {
        LoginMarginAccount(state, reply);
    }
    return phoneBound;
}

}  // namespace

bool ApplyTradeLoginAnswer(TLoginState& state, const TTradeLoginReply& reply) {
    const TAccountUpdate update(state, reply, lvMain);
    update.CopyFlags();
    BizContnrIntf().Try(&IBizContnr::SetExceptDll, reply.Record["except_dll"]);
    if (!CheckAssetProperty(state, reply.Record)) return false;
    if (reply.IsNewLogin && !AdmitNewAccount(state, reply, update)) return false;

    update.CopyEveryAccount();
    update.CopyLoginValues();
    if (!CheckClientVersionIfAsked(state, reply.Record)) return false;
    ShowMarginWarning(state, reply);
    update.CopyBizValues();
    return RunDuties(state, reply);
}
