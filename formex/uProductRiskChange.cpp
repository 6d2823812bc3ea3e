#include "formex/uProductRiskChange.h"

#include "frame/entries/uSettingsEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"

namespace {

constexpr char kNoticeText[] = "金融产品风险变更警示！";
constexpr char kListCaption[] = "产品风险等级变更适当性不匹配警示确认书";
constexpr int kListKind = 0;

bool HasRecords(const TAnswer& answer) { return answer.Executed() && answer.List.Try(&IDataList::HasRecords); }

// The professional investor is not told of products that changed their risk level.
bool IsProfessionalInvestor() {
    const TAnswer answer = TRequest(reqProfInvestorQuery).Run();
    return HasRecords(answer) && answer.First()["prof_flag"] == "1";
}

// "code*name*level," for each product the record names, from three comma lists read side by side.
String ProductCodes(const TRecord& record, const TOptions& options) {
    const TStringArray codes = record["prod_code_str"].Split(",");
    const TStringArray names = record["prod_name_str"].Split(",");
    const TStringArray levels = record["prodrisk_level_after"].Split(",");
    const auto at = [](const TStringArray& list, size_t index) { return index < list.size() ? list[index] : String(); };
    String text;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i].IsBlank()) continue;
        text += codes[i] + "*" + at(names, i) + "*" + options.ListValue("FundRiskTypes", at(levels, i)) + ",";
    }
    return text.EndsWith(",") ? text.Left(text.Length() - 1) : text;
}

}  // namespace

void ShowProductRiskChange(const Intf<IAccount>& account, HWND owner) {
    if (!account) return;
    const TOptions options = OptionsOf(account);
    const String pageName = options.Text("ProductRiskLevelChange").Trimmed();
    if (pageName.IsEmpty() || !account->GetProductRiskCheck() || IsProfessionalInvestor()) return;

    const String page = PageURL(pageName);
    const TAnswer answer = TRequest(reqProductRiskChangeQuery).Run();
    if (!HasRecords(answer)) return;
    ShowMsg(mkInformation, kNoticeText, owner);

    const auto rows = GetDataByID<IStockList>(reqProductRiskChangeQuery);
    if (!rows) return;
    rows->Clear();
    for (const TRecord& record : answer.Records()) {
        const Intf<IDataItem> row = rows->Add();
        if (!row) continue;
        const String date = record["modify_date"];
        const String riskLevel = options.ListValue("FinanceProAccRiskTypes", record["corp_risk_level"]);
        row->SetValue("InfoUrl",
                      page + "?" + "&ChangeYear=" + PageQueryValue(date.Left(4)) + "&ChangeMonth="
                          + PageQueryValue(date.Mid(4, 2)) + "&CorpRiskLevel=" + PageQueryValue(riskLevel)
                          + "&ProdCodeStr=" + PageQueryValue(ProductCodes(record, options)));
        row->SetValue("InfoHint", date + "产品风险等级变更确认");
        row->SetValue("fund_account", account->GetFundAccount());
    }
    SettingEntry().DLLShowListInfo(kListCaption, rows, kListKind, "确认", "确认||");
}
