#include "formex/uCorpInfoCheck.h"

#include <algorithm>

#include "frame/services/uOptions.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"

namespace {

// Fields that may stay empty.
constexpr const char* kOptionalFields[] = {"credit_record", "csd_organ_type"};

// How a rule's field holding a date must relate to today: attribute "DateField".
constexpr char kNotBeforeToday[] = "1";
constexpr char kNotAfterToday[] = "2";

constexpr char kLineEnd[] = "</br>";

bool HasRows(const Intf<IDataList>& rows) { return rows.Try(&IDataList::GetCount) > 0; }

// YYYYMMDD, leniently: a year that is no number, or a text too short for a whole date, is 1900; a month or a day that
// is no number is 1. An impossible month or day throws EConvertError.
TDateTime DateOfField(const String& value) {
    const int year = value.Length() < 8 ? 1900 : StrToIntDef(value.Left(4), 1900);
    return EncodeDate(year, StrToIntDef(value.Mid(4, 2), 1), StrToIntDef(value.Mid(6, 2), 1));
}

// The client's record as the account keeps it, or else asked for and completed by the data check. Null when a
// request is missing.
Intf<IDataList> ClientRows(const Intf<IAccount>& account, const TStringArray& checkedFields) {
    Intf<IDataList> rows = account->GetBizData(reqClientInfoQuery);
    if (HasRows(rows)) return rows;

    TRequest clientInfo(reqClientInfoQuery);
    if (!clientInfo) return nullptr;
    clientInfo->SetQueryMode(0);
    if (const TAnswer answer = clientInfo.Run(); answer.Accepted()) rows = answer.List;

    TRequest dataCheck(reqClientDataCheck);
    if (!dataCheck) return nullptr;
    if (const TAnswer answer = dataCheck.Run(); answer.Accepted() && HasRows(rows)) {
        const TRecord first = FirstRecord(rows);
        for (const TRecord& record : answer.Records()) {
            const String field = record["field_name"];
            if (std::ranges::count(checkedFields, field) > 0) first.Set(field, record["field_value"]);
        }
    }
    account->SetBizData(reqClientInfoQuery, rows);
    return rows;
}

}  // namespace

String CheckCorpInfo(const Intf<IAccount>& account) {
    if (!account) return {};
    const TOptions options = OptionsOf(account);
    const Intf<IDataList> rows = ClientRows(account, SplitDelimited(options.Text("corpinfo245fied")));
    if (!HasRows(rows)) return {};

    const TRecord first = FirstRecord(rows);
    const TDateTime today = Today();
    int count = 0;
    String text;
    const auto note = [&](const String& caption, const char* finding) {
        text += IntToStr(++count) + "、" + caption + finding + kLineEnd;
    };
    for (const auto& rule : ItemsOf(options.Try(&IAccountParam::GetCorpInfoRules))) {
        if (rule->GetItemValue() != first["organ_prop"]) continue;
        const String field = rule->GetCode();
        const String value = first[field].Trimmed();
        if (value.IsEmpty()) {
            if (std::ranges::count(kOptionalFields, field) == 0) note(rule->GetText(), "的值为空");
            continue;
        }
        const String dateRule = rule->GetValue("DateField");
        if (dateRule == kNotBeforeToday && DateOfField(value) < today) note(rule->GetText(), "的值小于当前日期");
        if (dateRule == kNotAfterToday && DateOfField(value) > today) note(rule->GetText(), "的值大于当前日期");
    }
    if (count == 0) return {};
    return "UserName=" + PageQueryValue(account->GetClientName())
        + "&FundAccount=" + PageQueryValue(account->GetFundAccount()) + "&CorpInfo=" + PageQueryValue(text);
}
