#include "formex/uAssureScaleWarning.h"

#include <algorithm>

#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uSecurityEntry.h"
#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"

namespace {

constexpr char kStampKey[] = "assurescalewarning";
constexpr char kStampEnd[] = ";";
constexpr char kNormal[] = "正常";

String StampHead(const Intf<IAccount>& current) {
    return current->GetFundAccount() + SecurityEntry().LoadCRC32().Try(&ICRC32::GetStrCRC, "RZRQASSURESCALEWARNING");
}

TStringArray StampEntries(const Intf<IAccount>& current) { return OptionsOf(current).Text(kStampKey).Split(kStampEnd); }

// The user has read the warning: the box answered a positive multiple of 3.
bool HasBeenRead(int answer) { return answer > 0 && answer % 3 == 0; }

// Today's stamp takes the place of the account's earlier ones. An entry is this account's when it is its fund account
// and the checksum followed by a day, so another account whose number merely contains this one keeps its entry.
void Stamp(const Intf<IAccount>& current) {
    const String stamp = AssureWarningStamp(current);
    const String head = StampHead(current);
    String value;
    for (const String& entry : StampEntries(current)) {
        const bool own = entry.Length() == stamp.Length() && entry.StartsWith(head);
        if (!entry.IsEmpty() && !own) value += entry + kStampEnd;
    }
    const TOptions options = OptionsOf(current);
    options.Set(kStampKey, value + stamp + kStampEnd);
    options.Save();
}

}  // namespace

String AssureWarningStamp(const Intf<IAccount>& current) {
    if (!current) return {};
    return StampHead(current) + DateToYMD(ServerNow());
}

bool AssureWarningShownToday(const Intf<IAccount>& current) {
    if (!current) return false;
    return std::ranges::count(StampEntries(current), AssureWarningStamp(current)) > 0;
}

void ShowAssureScaleWarning(const Intf<IAccount>& account) {
    const Intf<IAccount> current = AccountManager().Try(&IAccountMgr::GetCurrentAccount);
    if (!current) return;  // there is nobody to stamp
    TRequest request(reqAssureScaleWarning);
    if (!request) return;
    request.For(account)->SetParam1({});
    const TAnswer answer = request.Run();
    if (!answer.Executed()) return;
    const String warning = answer.First()["assurescale_warning"];
    if (warning.IsEmpty() || warning == kNormal) return;
    int flag = 1;
    if (HasBeenRead(SysMsgBoxMoreInfo("担保品比例提醒", warning, {}, flag))) Stamp(current);
}
