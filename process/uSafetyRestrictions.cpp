#include "process/uSafetyRestrictions.h"

#include <iterator>

#include "frame/entries/uBizContnrEntry.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"
#include "process/uPasswordChange.h"
#include "runtime/base/uText.h"

namespace {

// The restrictions in the order of their action characters and of their texts.
enum TRestriction { rsQuestionnaire, rsCertificate, rsGeneral, rsCommPassword, rsCount };

constexpr char kRestricted = '1';
constexpr char kMayBePostponed = '2';

// Line number `n`, counted from 1, where the separator ends a line too.
String GetSeparatedItem(const String& text, int n, const char* separator) {
    const TStringArray lines = SplitLines(text.Replaced(separator, kLineBreak));
    return n <= std::ssize(lines) ? lines[n - 1] : String();
}

void SendSafetyRestrictInfo(const String& action, const String& accountText, const String& info) {
    TSafetyRestrictInfo record{};
    FillField(record.RestrictedAction, action);
    FillField(record.FundAccount, accountText);
    FillField(record.RestrictedInfo, info);
    BizContnrIntf().Try(&IBizContnr::Notify, ncSafetyRestrict, RecordBytes(record));
}

String TradePassword(TLoginState& state) { return FromMemoryForm(state.GetPassword()); }

}  // namespace

bool BindingRestricts(const String& bindingFlag) {
    return bindingFlag == "1" || bindingFlag == "2" || bindingFlag == "3";
}

bool ApplySafetyRestrictions(TLoginState& state, const TTradeLoginReply& reply) {
    const String action = (reply.Record["safety_restricted_action"] + "0000").Left(rsCount);
    const String info = reply.Record["safety_restricted_info"];
    SendSafetyRestrictInfo(action, reply.AccountText, info);

    IAccount& account = *state.Account();
    const auto textOf = [&](TRestriction restriction) { return GetSeparatedItem(info, restriction + 1, "<ETX>"); };
    bool restrictedOtherwise = reply.IsNewLogin && BindingRestricts(reply.Record["bangdingflag"]);
    const auto apply = [&](TRestriction restriction, const char* hintFileKey) {
        if (action[restriction] != kRestricted) return;
        if (!reply.Silent) state.Inform(textOf(restriction));
        account.SetSafetyRestricted(true);
        if (hintFileKey) account.SetLimitHintFile(state.Options().Text(hintFileKey));
        restrictedOtherwise = true;
    };

    apply(rsQuestionnaire, "CPQLimitHintFile");
    apply(rsCertificate, "CertLimitHintFile");
    if (action[rsCertificate] == kMayBePostponed && !reply.Silent
        && ShowMsg(mkQuestion, textOf(rsCertificate), state.GetOwnerWindow(), "", "延期||确定") == IDYES) {
        account.OpenFunction(fnSafetyRestriction);
    }
    apply(rsGeneral, nullptr);

    if (action[rsCommPassword] != kRestricted) return true;
    account.SetSafetyRestricted(true);
    if (state.GetSecType() != stComm) return true;
    if (!ChangeCommPassword(state, textOf(rsCommPassword), state.GetSecurityCode())) return false;
    // The new password lifts its own restriction, not one that waits for the user elsewhere.
    if (!restrictedOtherwise) account.SetSafetyRestricted(false);
    return true;
}

bool ChangeFirstLoginPassword(TLoginState& state, const TTradeLoginReply& reply) {
    if (state.IsKSMode() || reply.Record["initPasswd_flag"] != "1") return true;
    return ChangeTradePassword(state, "第一次登陆，建议修改交易密码！", TradePassword(state));
}

bool HandlePasswordState(TLoginState& state, const TTradeLoginReply& reply) {
    const bool mustChange = reply.Record["password_state"] == "1";
    if (state.IsTeller()) return !mustChange || ChangeTellerPassword(state, "", TradePassword(state));
    if (state.GetInputContent() != "1") return true;

    const String alert = reply.Record["password_alert_info"];
    if (reply.Record["password_state"] == "2") ShowMsg(mkInformation, alert);
    return !mustChange || ChangeTradePassword(state, alert, TradePassword(state));
}
