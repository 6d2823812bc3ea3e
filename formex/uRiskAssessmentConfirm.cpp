#include "formex/uRiskAssessmentConfirm.h"

#include "frame/entries/uSettingsEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kCaption[] = "风险测评结果确认书";
constexpr int kPageKind = 0;

// A value of the page's query. "&" and "#" would end it early, so only they are encoded.
String QueryValue(const String& value) { return value.Replaced("&", "%26").Replaced("#", "%23"); }

// The holder rights that the new risk level does not fit, and those that it fits, each parted by "、". False when the
// server could not say, since a page on no answer would tell the investor that every right fits.
bool QueryHolderRights(const Intf<IAccount>& account, const String& riskValue, String& notFit, String& fit) {
    const TAnswer answer = TRequest(reqClientRiskInfo)
                               .Fields({{"client_id", account->GetClientId()}, {"corp_risk_level", riskValue}})
                               .Run();
    if (!answer.Accepted()) return false;
    TStringArray notFitting, fitting;
    for (const TRecord& right : answer.Records()) {
        if (right["meet_flag"] == "0") notFitting.push_back(right["holder_rights_name"]);
        if (right["meet_flag"] == "1") fitting.push_back(right["holder_rights_name"]);
    }
    notFit = Join(notFitting, "、");
    fit = Join(fitting, "、");
    return true;
}

String MatchType(const String& notFit, const String& fit) {
    if (notFit.IsBlank()) return "1";
    return fit.IsBlank() ? "2" : "3";
}

}  // namespace

void ConfirmRiskAssessment(const Intf<IAccount>& account) {
    const TOptions options = OptionsOf(account);
    const String page = options.Try(&IAccountParam::GetRiskConfirmPage);
    if (page.IsEmpty()) return;

    const TAnswer assessment = TRequest(reqRiskAssessmentQuery).Fields({{"paper_type", "1"}}).Run();
    if (!assessment.AcceptedOrWarn()) return;
    const TRecord result = assessment.First();
    if (result["autoeligtest_status"] != "1") return;

    String notFit, fit;
    const String riskValue = options.ListValue("RiskLevelToValue", result["corp_risk_level"]);
    if (!QueryHolderRights(account, riskValue, notFit, fit)) return;

    const String url = PageURL(page) + "?Type=1" + "&UserName=" + QueryValue(account->GetClientName())
        + "&RiskLevelOld=" + QueryValue(result["risk_level_old"]) + "&RiskLevel=" + QueryValue(result["risk_level"])
        + "&NotFitNewLevel=" + QueryValue(notFit) + "&FitNewLevel=" + QueryValue(fit)
        + "&MatchType=" + MatchType(notFit, fit);
    if (!SettingEntry().DLLShowFXInfo(kCaption, url, kPageKind, "确认", {})) return;
    account->OpenFunction(fnRiskAssessment);
    account->SetRiskConfirmed("1");
}
