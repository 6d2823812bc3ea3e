#include "formex/uIpoNotices.h"

#include <cmath>

#include "formex/ufrmIPOApplyInfo.h"
#include "formex/ufrmIPOInfoWarn.h"
#include "formex/ufrmIPOSucc.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/services/uOptions.h"
#include "runtime/base/uConvert.h"
#include "runtime/ui/uApplication.h"

namespace {

bool IsAboveZero(const String& number) { return StrToFloatDef(number, 0) > 0; }

// "新股甲(732001)中签1000股"
String WonShares(const TRecord& record) {
    const double amount = std::trunc(StrToFloatDef(record["ipo_lucky_amount"], 0));
    return record[&IStockItem::GetStockName] + "(" + record[&IStockItem::GetStockCode] + ")中签" + FloatToStr(amount)
        + "股";
}

std::vector<TRecord> LotteryResults(const Intf<IAccount>& account) {
    return UsableRecords(TRequest(reqIPOLuckyQuery).For(account).Run());
}

}  // namespace

void ShowIpoLuckyHint(const Intf<IAccount>& account) {
    if (!OptionsOf(account).IsOn("IPOSucHint")) return;
    TStringArray lines;
    for (const TRecord& record : LotteryResults(account)) {
        if (IsAboveZero(record["ipo_pacancel_amount"])) lines.push_back(WonShares(record));
    }
    if (!lines.empty()) ShowIpoSucc(std::move(lines));
}

void ShowIpoWarning(const Intf<IAccount>& account) {
    if (account.Try(&IAccount::GetIPOWarnFlag) != "1") return;
    auto form = CreateForm<TfrmIPOInfoWarn>(account);
    form->QueryIPOData();
    form->SetBizContnr(BizContnrIntf());
    if (form->HasNews()) Application().Adopt(std::move(form)).Show();
}

// A line is numbered by its record's place in the answer. The amount is that of the last share listed.
void ShowIpoShortBalance(const Intf<IAccount>& account) {
    const std::vector<TRecord> records = LotteryResults(account);
    TStringArray lines;
    String amount;
    for (size_t i = 0; i < records.size(); ++i) {
        const String shortBalance = records[i]["ipo_short_balance"];
        if (!IsAboveZero(shortBalance)) continue;
        lines.push_back("中签股票" + IntToStr(static_cast<int64_t>(i + 1)) + ":" + WonShares(records[i]));
        amount = shortBalance;
    }
    if (!lines.empty()) ShowIpoApplyInfo(amount, std::move(lines));
}
