#include "process/uSubAccounts.h"

#include <map>
#include <optional>
#include <vector>

#include "frame/entries/uBizParamEntry.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"

namespace {

constexpr int kSubAccountGroupKind = 2;
constexpr char kByFundAccount[] = "1";
constexpr char kByClientId[] = "6";

// The futures_flag values that put a sub-account into a cell of another business kind.
struct TFuturesFlag {
    const char* Flag;
    TBusinessKind Kind;
};
constexpr TFuturesFlag kFuturesFlags[] = {{"1", bkFuture}, {"2", bkStockQQ}, {"7", bkRZRQ}};

TBusinessKind CellKindOf(const Intf<IAccount>& account) {
    return Low7(OptionsOf(account).Try(&IAccountParam::GetBusinessKind));
}

std::optional<int> FirstCellOfKind(TBusinessKind kind) {
    for (const Intf<ICell>& cell : ItemsOf(BizParamEntry().CellList())) {
        if (Low7(cell->GetBusinessKind()) == kind) return cell->GetCellId();
    }
    return {};
}

void SetCell(const Intf<IAccount>& account, std::optional<int> cellId) {
    if (cellId) OptionsOf(account).Try(&IAccountParam::SetCellId, *cellId);
}

// The last calls of preparing an account: how it logs in, with no second factor.
void SetLoginIdentity(const Intf<IAccount>& account, const char* typeCode, const String& number) {
    account->SetAccountTypeCode(typeCode);
    account->SetLoginAccount(number);
    account->SetSecType(stNone);
}

Intf<ILoginProcess> NewChild(TLoginState& parent, const Intf<IAccount>& account, const char* inputContent,
                             const String& password) {
    Intf<ILoginProcess> child = parent.NewChildProcess();
    child->SetInputContent(inputContent);
    child->SetAccountContent(account->GetFundAccount());
    child->SetPassword(password);
    child->SetContentType("0");
    child->SetSecType(stNone);
    child->SetRememberAccount(false);
    child->SetAccount(account);
    child->SetEntrustSafety(EntrustSafetyOf(stNone));
    child->SetBusinessKind(CellKindOf(account));
    return child;
}

// The accounts under one teller.
class TTellerAccounts {
public:
    TTellerAccounts(TLoginState& state, const TTradeLoginReply& reply, String password)
        : FState(state), FTeller(*state.Account()), FReply(reply), FPassword(std::move(password)) {}

    // Each room is a group.
    void LoginWorkgroupAccounts() {
        std::vector<Intf<IAccountGroup>> groups = Groups();
        if (!FReply.IsNewLogin) return LoginAgain(groups);

        std::map<String, Intf<IAccountGroup>> rooms;
        for (const Intf<IAccountGroup>& group : groups) rooms.emplace(group->GetName(), group);
        int index = 0;
        for (const TRecord& record : RecordsOf(FReply.List)) {
            Intf<IAccountGroup>& group = rooms[record["room_name"]];
            if (!group) group = AddGroup(record["room_name"]);
            LoginNew(group, record, TellerCell(), record["l_workgroup_id"], index++);
        }
    }

    // All in one group.
    void LoginFuturesSubAccounts() {
        if (!FReply.IsNewLogin) {
            if (const auto groups = Groups(); !groups.empty()) LoginAgain({groups.front()});
            return;
        }
        const Intf<IAccountGroup> group = AddGroup(FState.GetAccountContent());
        int index = 0;
        for (const TRecord& record : RecordsOf(FReply.List)) {
            const String number = StrOrDefault(record["l_workgroup_id"], record["fund_account"]);
            LoginNew(group, record, CellOfFlag(record["futures_flag"]), number, index++);
        }
    }

private:
    std::vector<Intf<IAccountGroup>> Groups() const {
        std::vector<Intf<IAccountGroup>> groups;
        for (int i = 0; i < FTeller.GetAccountGroupCount(); ++i) {
            if (Intf<IAccountGroup> group = FTeller.GetAccountGroup(i)) groups.push_back(std::move(group));
        }
        return groups;
    }

    Intf<IAccountGroup> AddGroup(const String& name) const {
        Intf<IAccountGroup> group = FTeller.AddAccountGroup();
        group.Try(&IAccountGroup::SetKind, kSubAccountGroupKind);
        group.Try(&IAccountGroup::SetName, name);
        return group;
    }

    int TellerCell() const { return FState.Options().Try(&IAccountParam::GetCellId); }

    std::optional<int> CellOfFlag(const String& futuresFlag) const {
        for (const auto& [flag, kind] : kFuturesFlags) {
            if (futuresFlag == flag) return FirstCellOfKind(kind);
        }
        return TellerCell();
    }

    void LoginNew(const Intf<IAccountGroup>& group, const TRecord& record, std::optional<int> cellId,
                  const String& number, int index) const {
        const Intf<IAccount> account = group.Try(&IAccountGroup::NewAccount, true);
        if (!account) return;
        // The host may act on each call, so they come in the order that it expects.
        account->SetLoginPrepared(true);
        SetCell(account, cellId);
        account->SetFundAccount(number);
        for (const char* name : {"l_login_session", "l_login_data"})
            LoginValuesOf(account).SetUnlessEmpty(name, record[name]);
        account->SetSubAccount(true);
        SetLoginIdentity(account, "ZJ", number);
        LoginOne(*group, account, index);
    }

    void LoginAgain(const std::vector<Intf<IAccountGroup>>& groups) const {
        for (const Intf<IAccountGroup>& group : groups) {
            for (int i = 0; i < group->GetCount(); ++i) {
                if (const Intf<IAccount> account = group->GetAccount(i)) LoginOne(*group, account, 0);
            }
        }
        if (!groups.empty() && groups.back()->GetCount() == 1) FTeller.SelectSubAccount(groups.back()->GetAccount(0));
    }

    void LoginOne(IAccountGroup& group, const Intf<IAccount>& account, int index) const {
        const Intf<ILoginProcess> child = NewChild(FState, account, kByFundAccount, FPassword);
        child->SetLinkedAccountIndex(index);
        String errorText;
        if (!child->LoginLinkedAccount(errorText)) {
            account->SetLoginErrorText(errorText);
            // A borrowed connection still carries the teller and the other accounts.
            const Intf<IAsyncTCPClient> connection = account->GetConnection();
            if (connection && connection != FTeller.GetConnection()) connection->Disconnect(0);
            return;
        }

        group.SetLoggedIn(true);
        if (CellKindOf(account) == bkStock) {
            account->GetStockLoader().Try(&IStockLoader::Load);
            account->GetIndexedText(0);
        }
        account->SetLoggedIn(true);
        account->SetLoginErrorText("");
    }

    TLoginState& FState;
    IAccount& FTeller;
    const TTradeLoginReply& FReply;
    const String FPassword;  // in its AES-ECB form
};

bool HasMarginLogin(IAccountMgr& manager, const String& clientId) {
    for (int i = 0; i < manager.GetCount(); ++i) {
        const Intf<IAccount> account = manager.GetAccount(i);
        if (account && SameText(account->GetClientId(), clientId) && CellKindOf(account) == bkRZRQ
            && account->IsLoggedIn()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void LoginTellerAccounts(TLoginState& state, const TTradeLoginReply& reply) {
    if (state.Options().IsOn("DKLCLogin")) {
        TTellerAccounts(state, reply, state.Account()->GetPassword()).LoginWorkgroupAccounts();
    } else {
        TTellerAccounts(state, reply, ToMemoryForm(state.Options().Text("GYSubAccountPassword")))
            .LoginFuturesSubAccounts();
    }
}

void LoginMarginAccount(TLoginState& state, const TTradeLoginReply& reply) {
    const String clientId = reply.Record[&IStockItem::GetClientId];
    const Intf<IAccountMgr> manager = AccountManager();
    if (!manager || HasMarginLogin(*manager, clientId)) return;

    const Intf<IAccount> account = manager->NewAccount();
    const std::optional<int> cellId = FirstCellOfKind(bkRZRQ);
    if (!account || !cellId) return;
    // Unlike a sub-account, the margin account is in its cell before it is prepared.
    SetCell(account, cellId);
    account->SetLoginPrepared(true);
    account->SetFundAccount(clientId);
    SetLoginIdentity(account, "KH", clientId);

    const Intf<ILoginProcess> child = NewChild(state, account, kByClientId, state.Account()->GetPassword());
    child->SetSilentMode(true);
    if (child->Login()) account->SetLoggedIn(true);
}
