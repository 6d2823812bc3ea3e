#include "process/uLoginAlerts.h"

#include <string_view>

#include "frame/services/uSystemFunc.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kNowOrLater[] = "现在就去||以后再说";
// The system states in which a risk test can be taken.
constexpr std::string_view kRiskTestStates = "023456ABCDEF";

bool Offer(TLoginState& state, const String& text, const char* buttons) {
    return ShowMsg(mkQuestion, text, state.GetOwnerWindow(), "", buttons) == IDYES;
}

bool IsOrdinaryInvestor(const TRecord& record) { return record["prof_flag"].Trimmed() == "0"; }

void ShowIdCardAlert(TLoginState& state, const TRecord& record) {
    const auto text = [&](const char* field) { return record[field].Replaced("#13#10", kLineBreak); };
    if (state.Account()->GetIdCardFlag()) {
        const String validFlag = record["id_card_valid_flag"];
        if (validFlag == "1") return state.Inform(text("id_card_alert_info1"));
        state.Inform(text(validFlag == "3" ? "id_card_alert_info3" : "id_card_alert_info"));
    } else if (Offer(state, text("id_card_alert_info"), kNowOrLater)) {
        OpenInBrowser(record["id_card_url"]);
    }
}

void ShowRiskAssessmentAlert(TLoginState& state, const TRecord& record, const String& alert) {
    if (!IsOrdinaryInvestor(record)) return;
    IAccount& account = *state.Account();
    account.SetRiskTestFlag(kRiskTestStates.find(record["sys_status"][0]) != std::string_view::npos);
    if (account.GetRiskNoticeMode()) {
        ShowMsg(mkInformation, alert, state.GetOwnerWindow(), "", "现在就去");
        account.SetRiskAlertText(alert);
        account.OpenFunction(fnRiskAssessment);
    } else if (Offer(state, alert, "重新测评||取消")) {
        account.OpenFunction(fnRiskAssessment);
    }
}

String RiskReminder(IAccount& account, const TOptions& options) {
    if (account.GetCorpRiskLevel() == "0") return options.Text("HintOfRisk1");
    const TDateTime end = account.GetCorpEndDate();
    if (Today() > end) return options.Text("HintOfRisk2");
    // Calendar days, so that the hour of the login does not bring the end a day closer.
    if (DaysBetween(Today(), DateOf(end)) >= options.Number("iHintDays", 30)) return {};
    return options.Text("HintOfRisk3").Replaced("YYYY-MM-DD", FormatDateTime("YYYY-MM-DD", end));
}

}  // namespace

void ShowAlertAndReminders(TLoginState& state, const TRecord& record, const String& alert) {
    const TOptions options = state.Options();
    if (!alert.IsEmpty()) {
        // The identity card takes the place of the reminder too.
        if (!record["id_card_alert_info"].IsEmpty() && !record["id_card_url"].IsEmpty()) {
            return ShowIdCardAlert(state, record);
        }
        if (options.IsOn("HintTypeOfHA") && !record["risk_alert_info"].IsBlank()) {
            ShowRiskAssessmentAlert(state, record, alert);
        } else {
            state.Inform(alert);
        }
    }

    if (!options.IsOn("SignInForCT") || !IsOrdinaryInvestor(record)) return;
    const String reminder = RiskReminder(*state.Account(), options);
    if (!reminder.IsBlank() && Offer(state, reminder, kNowOrLater)) state.Account()->OpenFunction(fnIdCardUpdate);
}
