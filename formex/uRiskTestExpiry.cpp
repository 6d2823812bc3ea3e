#include "formex/uRiskTestExpiry.h"

#include "frame/entries/uCoreObjEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"

namespace {

// Only the investors whose test is valid, or valid for a short while yet, are reminded.
bool IsRemindedFlag(const String& validFlag) { return validFlag == "1" || validFlag == "18"; }

// The notice comes only within the hours of the window, both ends excluded. Times compare as "hh:mm" texts.
bool WithinNoticeHours(const String& window) {
    const Intf<IServerTime> clock = GetServerTime();
    if (!clock) return false;
    const String now = FormatDateTime("hh:mm", clock->Now());
    return GetSepField('|', window, 1) < now && now < GetSepField('|', window, 2);
}

}  // namespace

void ShowRiskTestExpiry(const Intf<IAccount>& account) {
    const TOptions options = OptionsOf(account);
    const Intf<IRiskConfig> config = options.Try(&IAccountParam::GetRiskConfig);
    const String window = config.Try(&IRiskConfig::GetNoticeWindow);
    if (window.IsEmpty() || account->IsRiskExpiryNoticeOff()) return;
    const String validFlag = account->GetValidFlag();
    if (!IsRemindedFlag(validFlag) || !WithinNoticeHours(window)) return;

    const TDateTime endDate = account->GetCorpEndDate();
    const String text = config->GetNoticeText(validFlag)
                            .Replaced("YYYY-MM-DD", FormatDateTime("yyyy-mm-dd", endDate))
                            .Replaced("LEVEL", options.ListValue("FundAccRiskTypes", account->GetCorpRiskLevel()))
                            .Replaced("NNN", IntToStr(DaysBetween(Today(), endDate)));
    if (ShowMsg(mkQuestion, text, nullptr, {}, config->GetNoticeButtons(validFlag)) == IDYES) {
        account->OpenFunction(config->GetAssessmentFuncNo());
    } else {
        account->SetRiskExpiryNoticeOff(true);
    }
}
