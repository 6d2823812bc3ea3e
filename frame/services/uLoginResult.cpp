#include "frame/services/uLoginResult.h"

#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kFlaggedResource[] = "101";

TLoginResult NewResult(TLoginInfoKind kind, const String& accountText, int userType) {
    TLoginResult result{};
    result.InfoKind = kind;
    result.UserType = userType;
    FillField(result.Account, accountText);
    return result;
}

}  // namespace

TLoginResult TradeAccountResult(const Intf<IAccount>& account, int userType, TLoginResultExtras extras) {
    if (!account) return {};
    TLoginResult result = NewResult(likTradeAccount, account->GetFundAccount(), userType);
    FillField(result.BranchNo, account->GetBranchNo());
    FillField(result.Cookie, account->GetCookie());
    FillField(result.ClientName, account->GetClientName());
    if (extras.LogonToken) FillField(result.LogonToken, account->GetLogonToken());
    if (extras.BusinessKind) FillField(result.BusinessKindText, IntToStr(Low7(account->GetBusinessKind())));
    if (extras.ClientId) FillField(result.ClientId, account->GetClientId());
    if (extras.ResourceFlag) result.ResourceFlag = account->GetEnabledResources().Contains(kFlaggedResource);
    return result;
}

TLoginResult MarketOnlyResult(const String& accountText, int userType) {
    return NewResult(likMarketOnly, accountText, userType);
}
