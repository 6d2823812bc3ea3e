// The core-object library's list of accounts.
#include <algorithm>

#include "host/libs/uAccounts.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"

namespace host {
namespace {

class TAccountManager : public TInterfacedObject<IAccountMgr> {
public:
    Intf<IAccount> GetAccount(int index) override {
        return index >= 0 && index < GetCount() ? FAccounts[index] : nullptr;
    }

    // Of several, one that is logged in.
    Intf<IAccount> FindAccount(const String& accountNo, TBusinessKind kind) override {
        Intf<IAccount> found;
        for (const Intf<IAccount>& account : FAccounts) {
            const bool named = account->GetFundAccount() == accountNo || account->GetLoginAccount() == accountNo;
            const bool matches = named && !accountNo.IsEmpty() && Low7(account->GetBusinessKind()) == Low7(kind);
            if (matches && !found.Try(&IAccount::IsLoggedIn)) found = account;
        }
        return found;
    }

    int GetCount() override { return static_cast<int>(FAccounts.size()); }
    Intf<IAccount> NewAccount() override { return FAccounts.emplace_back(NewUnlistedAccount()); }
    void FreeAccount(const Intf<IAccount>& account) override {
        std::erase(FAccounts, account);
        if (FCurrent == account) FCurrent = nullptr;
    }
    Intf<IAccount> GetCurrentAccount() override { return FCurrent; }
    void SetCurrentAccount(const Intf<IAccount>& value) override { FCurrent = value; }
    int GetLoggedInCount() override { return std::ranges::count_if(FAccounts, &IAccount::IsLoggedIn); }
    bool IsAccountLoggedIn(const String& accountNo, TBusinessKind kind) override {
        return FindAccount(accountNo, kind).Try(&IAccount::IsLoggedIn);
    }
    Intf<IAccount> GetMemberAccount() override { return FMember ? FMember : (FMember = NewUnlistedAccount()); }
    bool IsTradeLoggedIn() override { return FTradeLoggedIn; }
    void SetTradeLoggedIn(bool value) override { FTradeLoggedIn = value; }

private:
    std::vector<Intf<IAccount>> FAccounts;
    Intf<IAccount> FCurrent;
    Intf<IAccount> FMember;
    bool FTradeLoggedIn = false;
};

struct TManagerHolder {
    Intf<IAccountMgr> Manager = MakeIntf<TAccountManager>();
};

void WINAPI HandOutManager(Intf<IAccountMgr>& manager) { manager = Accounts(); }

}  // namespace

HOST_EXPORT("AccountMngIntf", HandOutManager);

Intf<IAccountMgr> Accounts() { return Session<TManagerHolder>().Manager; }

}  // namespace host
