#include "process/uSaveAccount.h"

#include <ranges>

#include "frame/services/uSecrets.h"

namespace {

class TAccountSaver {
public:
    explicit TAccountSaver(TLoginState& state)
        : FState(state),
          FOptions(state.Options()),
          FCellId(FOptions.Try(&IAccountParam::GetCellId)),
          FTypeCode(AccountTypeCode()),
          FAccountText(state.GetAccountContent()) {}

    void SaveLastLogin() const {
        const auto lastLogins = FOptions.Try(&IAccountParam::GetLastLoginList);
        if (!lastLogins) return;
        const TBusinessKind kind = FState.GetBusinessKind();
        lastLogins->SetBusinessKind(kind);
        const auto entry = lastLogins->Find(kind);
        Fill(entry ? entry : lastLogins->Add());
    }

    void Remember() const {
        const auto accounts = FOptions.Try(&IAccountParam::GetSavedAccounts);
        if (!accounts) return;
        if (FOptions.IsOn("SysSetShowCell")) ForgetUnderOtherCells(accounts);
        const auto entry = accounts->Find(FCellId, FTypeCode, FAccountText);
        Fill(entry ? entry : accounts->Add());
    }

private:
    String AccountTypeCode() const {
        const auto codeOf = [this](auto getList, const String& value) {
            return FOptions.Try(getList).Try(&INVConfigList::CodeOf, value);
        };
        const String code = codeOf(&IAccountParam::GetContentTypes, FState.GetContentType());
        return code.IsEmpty() ? codeOf(&IAccountParam::GetAccountTypeList, FState.GetInputContent()) : code;
    }

    void ForgetUnderOtherCells(const Intf<ISavedAccountList>& accounts) const {
        const auto entries = ItemsOf(accounts);
        for (const auto& entry : entries | std::views::reverse) {
            const bool same = entry->GetAccount() == FAccountText && entry->GetAccountTypeCode() == FTypeCode;
            if (same && entry->GetCellId() != FCellId) entry->Clear();
        }
    }

    void Fill(const Intf<ISavedAccount>& entry) const {
        if (!entry) return;
        entry->SetBusinessKind(FState.GetBusinessKind());
        entry->SetCellId(FCellId);
        entry->SetAccountTypeCode(FTypeCode);
        entry->SetSecType(FState.GetSecType());
        if (FState.GetRememberAccount()) {
            entry->SetAccount(FAccountText);
            if (FOptions.IsOn("RemPassword")) FillPasswords(*entry);
        }
        entry->SetHQHome(FState.GetHQHome());
    }

    void FillPasswords(ISavedAccount& entry) const {
        entry.SetPassword(FState.GetPassword());
        if (FState.Account()->GetSecType() == stComm) entry.SetCommPassword(ToMemoryForm(FState.GetSecurityCode()));
    }

    TLoginState& FState;
    const TOptions FOptions;
    const int FCellId;
    const String FTypeCode;
    const String FAccountText;
};

}  // namespace

void SaveLoginAccount(TLoginState& state) {
    const TAccountSaver saver(state);
    saver.SaveLastLogin();
    if (state.GetRememberAccount()) saver.Remember();
    state.Options().Save();
}
