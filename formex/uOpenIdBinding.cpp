#include "formex/uOpenIdBinding.h"

#include "frame/services/uOptions.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"

namespace {

// The kind of trading application that the open id learns, by the account's business.
struct TAppType {
    TBusinessKind Kind;
    const char* Code;
};

constexpr TAppType kAppTypes[] = {
    {bkStock, "11"},
    {bkRZRQ, "12"},
    {bkFuture, "20"},
    {bkStockQQ, "30"},
};
constexpr char kOtherAppType[] = "00";

String AppTypeOf(TBusinessKind kind) {
    for (const auto& [each, code] : kAppTypes)
        if (each == kind) return code;
    return kOtherAppType;
}

}  // namespace

bool BindOpenIdAccount(const Intf<IAccount>& member, const Intf<IAccount>& account, HWND owner) {
    if (!member || !account) return false;
    const int cellId = OptionsOf(account).Try(&IAccountParam::GetCellId);
    const TAnswer answer = TRequest(reqOpenIdBind)
                               .For(member)
                               .Fields({{"qn_openid", member->GetOpenId()},
                                        {"inst_id", "QNITP"},
                                        {"broker_id", IntToStr(cellId)},
                                        {"app_id", "0"},
                                        {"app_type", AppTypeOf(account->GetBusinessKind())},
                                        {"app_client_id", account->GetClientId()},
                                        {"app_account_type", "0"},
                                        {"app_account", account->GetFundAccount()},
                                        {"account_status", "1"}})
                               .Run();
    if (answer.Failed()) ShowMsg(mkWarning, answer.ErrorText, owner);
    // The binding needs no records: an answer without its list reports no error either.
    return answer.Executed() && answer.Result != TAnswer::Outcome::Refused;
}
