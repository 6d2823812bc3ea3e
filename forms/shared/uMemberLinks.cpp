#include "forms/shared/uMemberLinks.h"

#include <algorithm>

#include "frame/entries/uSecurityEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSecrets.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kLinkEnd[] = ";";
constexpr char kCipherStart[] = ",";

Intf<INamedAccountList> LinkList() { return SystemOptions().Try(&IAccountParam::GetMemberLinkList); }

String CheckOf(const String& memberPassword) {
    return SecurityEntry().LoadSHA1().Try(&IHash::HashString, memberPassword);
}

Intf<IBlowFish> CipherUnder(const String& memberPassword) {
    const auto cipher = SecurityEntry().LoadBlowFish();
    cipher.Try(&IBlowFish::SetKey, MD5Of(memberPassword));
    return cipher;
}

TStringArray SplitLinks(const String& text) {
    TStringArray links = text.Split(kLinkEnd);
    std::erase_if(links, [](const String& link) { return link.IsEmpty(); });
    return links;
}

// By the whole account: as a part of the text, account 123 would be found in the link of account 99123.
bool IsLinkOf(const String& link, const String& account) {
    return link.Contains(kCipherStart) && link.Before(kCipherStart) == account;
}

}  // namespace

std::optional<TMemberLinks> TMemberLinks::Open(const String& memberAccount, const String& memberPassword) {
    if (memberAccount.IsEmpty()) return std::nullopt;
    const auto entry = LinkList().Try(&INamedAccountList::Find, memberAccount);
    const String check = CheckOf(memberPassword);
    if (!entry || check.IsEmpty() || !SameText(entry->GetCheck(), check)) return std::nullopt;
    return TMemberLinks(CipherUnder(memberPassword), SplitLinks(entry->GetText()));
}

String TMemberLinks::PasswordOf(const String& account) const {
    const auto link = std::ranges::find_if(FLinks, [&](const String& each) { return IsLinkOf(each, account); });
    if (link == FLinks.end()) return {};
    return FCipher.Try(&IBlowFish::Decrypt, link->After(kCipherStart));
}

bool KeepMemberLink(const String& memberAccount, const String& memberPassword, const String& account,
                    const String& password) {
    const auto list = LinkList();
    const String check = CheckOf(memberPassword);
    const String cipher = CipherUnder(memberPassword).Try(&IBlowFish::Encrypt, password);
    const bool readable = !account.IsEmpty() && !account.Contains(kCipherStart) && !account.Contains(kLinkEnd);
    if (!list || memberAccount.IsEmpty() || !readable || check.IsEmpty() || cipher.IsEmpty()) return false;

    Intf<INamedAccount> entry = list->Find(memberAccount);
    if (!entry && (entry = list->Add())) entry->SetName(memberAccount);
    if (!entry) return false;
    if (!SameText(entry->GetCheck(), check)) {
        entry->SetText({});
        entry->SetCheck(check);
    }

    TStringArray links = SplitLinks(entry->GetText());
    const String link = account + kCipherStart + cipher;
    const auto same = std::ranges::find_if(links, [&](const String& each) { return IsLinkOf(each, account); });
    if (same == links.end()) {
        links.push_back(link);
    } else {
        *same = link;
    }
    entry->SetText(Join(links, kLinkEnd) + kLinkEnd);
    SystemOptions().Save();
    return true;
}
