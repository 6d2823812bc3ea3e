#include "formex/uPostLoginDuties.h"

#include "formex/uAssureScaleWarning.h"
#include "formex/uAutoTradeStart.h"
#include "formex/uCertExpiry.h"
#include "formex/uCorpInfoCheck.h"
#include "formex/uIpoNotices.h"
#include "formex/uLoginRecord.h"
#include "formex/uMainBoardDisclosure.h"
#include "formex/uOpenIdBinding.h"
#include "formex/uProductRiskChange.h"
#include "formex/uRiskAssessmentConfirm.h"
#include "formex/uRiskTestExpiry.h"
#include "formex/uSuitabilityAgreements.h"
#include "frame/entries/uDebugEntry.h"
#include "runtime/base/uException.h"

namespace {

constexpr char kLogSource[] = "uPostLoginDuties";

// A duty that throws answers `failed`.
template <class Duty, class Result = std::invoke_result_t<Duty>>
Result Guarded(const char* name, Duty&& duty, Result failed = {}) {
    Result result = failed;
    RunPostLoginStep(name, [&] { result = duty(); });
    return result;
}

template <class Duty>
void Guarded(const char* name, Duty&& duty) requires std::is_void_v<std::invoke_result_t<Duty>> {
    RunPostLoginStep(name, duty);
}

}  // namespace

bool RunPostLoginStep(const char* name, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        WriteLog(kLogSource, String(name) + ": " + CurrentExceptionMessage());
        return false;
    }
}

bool TPostLoginDuties::BindOpenIdAccount() {
    return Guarded(
        "BindOpenIdAccount",
        [&] { return ::BindOpenIdAccount(FLogin.FMemberAccount, Account(), FWindow.WindowHandle()); }, false);
}

void TPostLoginDuties::WriteLoginRecord() {
    if (!FCompanions.SecurityScanStarted()) return;  // the record is the scanner's, which this window started
    Guarded("WriteLoginRecord", [&] { ::WriteLoginRecord(Account()); });
}

void TPostLoginDuties::StartAutoTradeFor(const Intf<IAccount>& account) {
    Guarded("StartAutoTradeFor", [&] { ::StartAutoTradeFor(account); });
}

void TPostLoginDuties::CheckCertExpiry() {
    Guarded("CheckCertExpiry", [&] { ::CheckCertExpiry(Account()); });
}

void TPostLoginDuties::ShowIpoLuckyHint() {
    Guarded("ShowIpoLuckyHint", [&] { ::ShowIpoLuckyHint(Account()); });
}

void TPostLoginDuties::ShowIpoWarning() {
    Guarded("ShowIpoWarning", [&] { ::ShowIpoWarning(Account()); });
}

void TPostLoginDuties::ShowProductRiskChange() {
    Guarded("ShowProductRiskChange", [&] { ::ShowProductRiskChange(Account(), FWindow.WindowHandle()); });
}

void TPostLoginDuties::ShowIpoShortBalance() {
    Guarded("ShowIpoShortBalance", [&] { ::ShowIpoShortBalance(Account()); });
}

String TPostLoginDuties::CheckCorpInfo() {
    return Guarded("CheckCorpInfo", [&] { return ::CheckCorpInfo(Account()); });
}

void TPostLoginDuties::ShowAssureScaleWarning() {
    Guarded("ShowAssureScaleWarning", [&] { ::ShowAssureScaleWarning(Account()); });
}

void TPostLoginDuties::ShowRiskTestExpiry() {
    Guarded("ShowRiskTestExpiry", [&] { ::ShowRiskTestExpiry(Account()); });
}

void TPostLoginDuties::ConfirmRiskAssessment() {
    Guarded("ConfirmRiskAssessment", [&] { ::ConfirmRiskAssessment(Account()); });
}

void TPostLoginDuties::CheckSuitabilityAgreements() {
    Guarded("CheckSuitabilityAgreements", [&] { ::CheckSuitabilityAgreements(Account(), FWindow.WindowHandle()); });
}

void TPostLoginDuties::ShowMainBoardRiskDisclosure() {
    Guarded("ShowMainBoardRiskDisclosure", [&] { ::ShowMainBoardRiskDisclosure(Account()); });
}
