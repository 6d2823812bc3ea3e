#include "formex/uSuitabilityAgreements.h"

#include "formex/uElectronicSigning.h"
#include "frame/entries/uCertMngEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uRequest.h"
#include "runtime/base/uConvert.h"

namespace {

// The agreement types: for the kinds that the investor is eligible for, and for those that it is not.
constexpr char kEligible[] = "1";
constexpr char kNotEligible[] = "2";

constexpr int kShowDocument = 1;

// Every kind of the comma list has its agreement of this type registered. An empty list has none.
bool CheckEligKinds(const String& kinds, const String& agreeType) {
    bool any = false;
    for (const String& kind : kinds.Split(",")) {
        if (kind.IsBlank()) continue;
        const TAnswer answer =
            TRequest(reqEligAgreementQuery).Fields({{"en_elig_busi_kind", kind}, {"elig_agree_type", agreeType}}).Run();
        if (!answer.HasRecords() || answer.First()["registed_flag"] != "1") return false;
        any = true;
    }
    return any;
}

// The agreement is signed electronically, checked by SMS where the broker asks so, and then recorded.
void SignEligAgreement(const Intf<IAccount>& account, HWND owner, const String& agreeType, const String& kinds) {
    const TOptions options = OptionsOf(account);
    const String agreementNo = options.ListValue("CXQXYBHList", Format("MatchType_%s", agreeType));
    if (!RunElectronicSigning(account, agreementNo, kShowDocument, owner)) return;
    if (options.IsOn("SMSCheckLogin") && !CertMngEntry().DoSMSCheck(account)) return;
    TRequest(reqEligAgreementSign).Fields({{"en_elig_busi_kind", kinds}, {"elig_agree_type", agreeType}}).Run();
}

void Settle(const Intf<IAccount>& account, HWND owner, const String& kinds, const String& agreeType) {
    if (!CheckEligKinds(kinds, agreeType)) SignEligAgreement(account, owner, agreeType, kinds);
}

}  // namespace

void CheckSuitabilityAgreements(const Intf<IAccount>& account, HWND owner) {
    if (!OptionsOf(account).IsOn("AgreeSignFlag")) return;
    account->LoadClientInfo();
    const Intf<IDataList> rows = account->GetBizData(reqClientInfoQuery);

    const TAnswer answer = TRequest(reqEligBusiKindQuery).Run();
    if (!answer.HasRecords()) return;
    const TRecord kinds = answer.First();
    const String eligible = kinds["en_elig_busi_kind"];
    const String notEligible = kinds["unen_elig_busi_kind"];
    // The client's data learns the names of both.
    if (const TRecord client = FirstRecord(rows)) {
        client.Set("en_elig_busi_kind_name", kinds["en_elig_busi_kind_name"]);
        client.Set("unen_elig_busi_kind_name", kinds["unen_elig_busi_kind_name"]);
        account->SetBizData(reqClientInfoQuery, rows);
    }

    if (!eligible.IsBlank()) Settle(account, owner, eligible, kEligible);
    if (!notEligible.IsBlank()) Settle(account, owner, notEligible, kNotEligible);
}
