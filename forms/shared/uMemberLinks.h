// The member-link record of the system parameters: for each member account, the passwords of the trading accounts
// bound to it, so that a member login can log those in too. Each entry carries a digest of the member password, and its
// ciphers are made under a key drawn from that password, so that links made under an old member password open nothing.
#pragma once

#include <optional>

#include "frame/intf/uSecurityIntf.h"

class TMemberLinks {
public:
    // Empty when the member account has no links, or when they were made under another password.
    static std::optional<TMemberLinks> Open(const String& memberAccount, const String& memberPassword);

    // The plain password of a trading account, found by the whole account number. Empty when the account has no link
    // or its cipher does not open.
    String PasswordOf(const String& account) const;

private:
    TMemberLinks(Intf<IBlowFish> cipher, TStringArray links) : FCipher(std::move(cipher)), FLinks(std::move(links)) {}

    Intf<IBlowFish> FCipher;  // with the key of the member password
    TStringArray FLinks;      // each the account, a comma and its cipher
};

// Keeps the password of a trading account among the links of a member account, in place of an older one, and saves the
// system parameters. Links made under another member password are dropped first. False, with nothing changed, when the
// record or a cipher is missing, or the account cannot be told apart from its cipher.
bool KeepMemberLink(const String& memberAccount, const String& memberPassword, const String& account,
                    const String& password);
