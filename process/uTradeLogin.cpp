#include "process/uTradeLogin.h"

#include "frame/entries/uSettingsEntry.h"
#include "process/uAccountUpdate.h"
#include "process/uLoginNotices.h"
#include "process/uRedirect.h"
#include "process/uRoad.h"
#include "process/uTradeLoginAnswer.h"
#include "process/uTradeLoginRequest.h"
#include "runtime/base/uConvert.h"

namespace {

constexpr int kErrUnknownMachine = -1008;

// This login stays failed; a user who proves the account may register the machine for the next one.
void OfferMachineRegistration(TLoginState& state, const String& question) {
    if (state.Ask(question) && TRoad::RunInner(state, &ILoginProcess::CheckAccount)) {
        SettingEntry().StartMachineManagerThread(0, state.Account());
    }
}

void ReportNoAnswer(TLoginState& state, const TLoginExchange& exchange) {
    if (state.IsCancelled()) return;
    if (exchange.Reply.Request->GetErrorNo() == kErrUnknownMachine) {
        OfferMachineRegistration(state, exchange.Answer.ErrorText);
    } else {
        state.Warn(exchange.Answer.ErrorText);
    }
}

void ReportRefusal(TLoginState& state, const TLoginExchange& exchange) {
    if (exchange.Reply.Record[&IStockItem::GetErrorNo] == IntToStr(kErrUnknownMachine)) {
        OfferMachineRegistration(state, exchange.Answer.ErrorText);
    } else if (!state.GetSilentMode()) {
        state.Warn(exchange.Answer.ErrorText);
    }
    ShowRefusalNotice(exchange.Reply);
}

}  // namespace

bool DoTradeLogin(TLoginState& state, const String& statusText, int itemId, Silence silence) {
    state.ShowProgress(statusText);
    TLoginExchange exchange = SendLoginRequest(state, lvMain, itemId);
    exchange.Reply.Silent = silence == Silence::Yes;

    if (exchange.Answer.Executed() && IsRedirect(exchange.Reply)) return FollowRedirect(state, exchange.Reply);
    if (exchange.Succeeded()) return ApplyTradeLoginAnswer(state, exchange.Reply);
    if (exchange.Reply.Silent) return false;

    if (exchange.Answer.Result == TAnswer::Outcome::NotExecuted) ReportNoAnswer(state, exchange);
    if (exchange.Answer.Result == TAnswer::Outcome::Refused) ReportRefusal(state, exchange);
    return false;
}

bool FetchRandomCodeIfAsked(TLoginState& state, Silence silence) {
    const bool asked = state.GetSecType() == stMobileCert && state.Options().IsOn("SignCheckCodeLogin");
    return !asked || DoTradeLogin(state, "正在获取随机码...", reqPreLogin, silence);
}

bool DoStandAloneLogin(TLoginState& state) {
    const TLoginExchange exchange = SendLoginRequest(state, lvStandAlone, reqTradeLogin);
    if (!exchange.Answer.AcceptedOrWarn(state.GetOwnerWindow()) || !exchange.Succeeded()) return false;

    const TAccountUpdate update(state, exchange.Reply, lvStandAlone);
    update.CopyNewAccount();
    update.CopyLoginValues();
    update.CopyBizValues();
    return true;
}
