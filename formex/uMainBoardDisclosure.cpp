#include "formex/uMainBoardDisclosure.h"

#include <optional>
#include <set>

#include "frame/entries/uSettingsEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"

namespace {

// "ZCZLogicType": how the disclosure is kept.
constexpr int kLogicOff = 0;
constexpr int kLogicAgreements = 1;    // by the two board agreements alone
constexpr int kLogicHolderRights = 2;  // by opening the holder rights, recording nothing
constexpr int kLogicOneAgreement = 3;  // by one agreement of its own

constexpr int kPageKind = 6;
constexpr char kReadText[] = "我已阅读";
constexpr char kButtons[] = "确认||";

struct TAgreement {
    const char* Type;
    const char* SubType;
};

constexpr TAgreement kDisclosureAgreement{"(", ""};
constexpr TAgreement kBoardAgreements[] = {{"@", "24"}, {"@", "25"}};

// The exchanges whose holder accounts carry the right.
const std::set<String> kBoardExchanges = {"1", "2"};

// Nothing when the server could not be asked, which ends the duty.
std::optional<bool> IsSigned(const TAgreement& agreement) {
    const TAnswer answer = TRequest(reqAgreementSignQuery)
                               .Fields({{"agree_type", agreement.Type}, {"agree_sub_type", agreement.SubType}})
                               .Run();
    if (!answer.Executed()) return std::nullopt;
    return answer.HasRecords();
}

void Record(const TAgreement& agreement, const String& remark) {
    TRequest(reqAgreementRecord)
        .Fields({{"agree_type", agreement.Type}, {"agree_sub_type", agreement.SubType}, {"remark", remark}})
        .Run();
}

String ExchangeOf(const TRecord& holder) { return holder[&IStockItem::GetExchangeType].Left(1); }

std::vector<TRecord> HoldersOf(const Intf<IAccount>& account) {
    if (!account->GetBizData(reqStockHolderQuery)) account->GetIndexedText(0);
    return RecordsOf(account->GetBizData(reqStockHolderQuery));
}

// The board exchanges where a holder account lacks its right: its rights hold no "=".
std::set<String> MissingExchanges(const std::vector<TRecord>& holders) {
    std::set<String> missing;
    for (const TRecord& holder : holders) {
        const String exchange = ExchangeOf(holder);
        if (kBoardExchanges.contains(exchange) && !holder["holder_rights"].Contains("=")) missing.insert(exchange);
    }
    return missing;
}

void OpenHolderRights(const std::vector<TRecord>& holders, const std::set<String>& exchanges) {
    for (const TRecord& holder : holders) {
        if (!exchanges.contains(ExchangeOf(holder))) continue;
        TRequest request(reqHolderRightsUpdate);
        if (!request) return;
        request->SetParam1(holder[&IStockItem::GetExchangeType]);
        request->SetParam2(holder[&IStockItem::GetStockAccount]);
        request.Run();
    }
}

}  // namespace

void ShowMainBoardRiskDisclosure(const Intf<IAccount>& account) {
    const TOptions options = OptionsOf(account);
    const int logic = options.Number("ZCZLogicType", kLogicAgreements);
    const TBusinessKind kind = Low7(account->GetBusinessKind());
    if (logic == kLogicOff || !account->GetMainBoardCheck() || (kind != bkStock && kind != bkRZRQ)) return;

    const String page = PageURL(options.TextOr("zczfxjss", "zczfxjss"));
    const String title = options.TextOr("ZCZFXTitle", "主板投资风险揭示书");
    const auto show = [&] { return SettingEntry().DLLShowFXInfo(title, page, kPageKind, kReadText, kButtons); };
    const std::vector<TRecord> holders = HoldersOf(account);

    // Nothing is recorded or opened that the investor has not confirmed.
    if (logic == kLogicOneAgreement) {
        if (IsSigned(kDisclosureAgreement).value_or(true) || !show()) return;
        Record(kDisclosureAgreement, {});
        return;
    }

    const std::set<String> missing = logic == kLogicAgreements ? std::set<String>() : MissingExchanges(holders);
    if (!missing.empty()) {
        if (show() && logic == kLogicHolderRights) OpenHolderRights(holders, missing);
        return;
    }

    std::vector<TAgreement> toRecord;
    for (const TAgreement& agreement : kBoardAgreements) {
        const auto isSigned = IsSigned(agreement);
        if (!isSigned) return;
        if (!*isSigned) toRecord.push_back(agreement);
    }
    String remark;
    if (toRecord.empty()) return;
    if (!SettingEntry().DLLShowFXInfoReturn(remark, title, page, kPageKind, kReadText, kButtons)) return;
    if (logic == kLogicHolderRights) return;
    for (const TAgreement& agreement : toRecord) Record(agreement, remark);
}
