#include "process/uLinkedLogin.h"

#include "frame/services/uSecrets.h"
#include "process/uAccountUpdate.h"
#include "process/uLastLogin.h"
#include "process/uLoginNotices.h"
#include "process/uServerConnect.h"
#include "process/uTradeLogin.h"
#include "process/uTradeLoginRequest.h"

namespace {

constexpr const char* kStationValues[] = {"macadd", "internal_ip", "safety_info", "op_station", "ip_port"};

bool IsUsable(const Intf<IAccount>& linked) {
    return linked.Try(&IAccount::GetLinkStatus).Try(&ILinkStatus::GetState) == kLinkUsable;
}

void ShareConnection(TLoginState& state, const Intf<IAccount>& linked) {
    const Intf<IAccount> account = state.Account();
    if (state.Options().Try(&IAccountParam::GetCellId) == kNoCellId) {
        state.Options().Try(&IAccountParam::SetCellId, OptionsOf(linked).Try(&IAccountParam::GetCellId));
    }
    account->SetSiteValue(linked->GetSiteValue());
    if (linked->GetAccountTypeCode() == "GYH") {
        const TNamedValues values = LoginValuesOf(account);
        values.Set("l_op_code", linked->GetLoginAccount());
        values.Set("vc_op_password", EncryptForSending(FromMemoryForm(linked->GetPassword())));
        state.SetInputContent("1");
    }
    account->SetConnection(linked->GetConnection());
    account->SetCurrentSite(linked->GetCurrentSite());
}

bool ConnectOnItsOwn(TLoginState& state, String& errorText) {
    return (UsesGuomiServers() && ConnectToServer(state, ServerKind::Guomi, errorText))
        || ConnectToServer(state, ServerKind::Trade, errorText);
}

void CopyStationValues(const Intf<IAccount>& linked, const Intf<IAccount>& account) {
    for (const char* name : kStationValues) LoginValuesOf(account).Set(name, LoginValuesOf(linked)[name]);
}

bool DoLinkedTradeLogin(TLoginState& state, String& errorText, int itemId) {
    const TLoginExchange exchange = SendLoginRequest(state, lvLinked, itemId);
    if (exchange.Answer.Failed()) errorText = exchange.Answer.ErrorText;
    if (!exchange.Succeeded()) return false;

    const TTradeLoginReply& reply = exchange.Reply;
    const TAccountUpdate update(state, reply, lvLinked);
    if (reply.IsNewLogin) {
        update.CopyNewAccount();
        // The accounts of one teller all get the same notices.
        if (state.GetLinkedAccountIndex() == 0) ShowLinkedLoginNotices(state, reply);
    }
    update.CopyEveryAccount();
    update.CopyLoginValues();
    update.CopyBizValues();
    BuildLastLoginText(state, reply);
    state.Options().Try(&IAccountParam::AfterTradeLogin);
    state.Account()->NotifyReLogin(kLinkUsable);
    return true;
}

}  // namespace

bool LoginUnderLinkedAccount(TLoginState& state, String& errorText) {
    const Intf<IAccount> linked = state.Account()->GetLinkedAccount();
    if (IsUsable(linked)) {
        ShareConnection(state, linked);
    } else if (!ConnectOnItsOwn(state, errorText)) {
        return false;
    }
    if (!FetchRandomCodeIfAsked(state, Silence::No)) return false;
    if (linked) CopyStationValues(linked, state.Account());
    return DoLinkedTradeLogin(state, errorText, GetTradeLoginItemId(state));
}
