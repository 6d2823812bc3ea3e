// The account of its own on which a login window works.
#pragma once

#include "frame/intf/uAccountIntf.h"

// Makes a new account the current one. When this goes and the account has not logged in, the account is freed and the
// previous one is current again. Both are null without an account manager.
class TAccountSwitch {
public:
    explicit TAccountSwitch(bool loginPrepared = false);
    TAccountSwitch(const TAccountSwitch&) = delete;
    TAccountSwitch& operator=(const TAccountSwitch&) = delete;
    ~TAccountSwitch();

    const Intf<IAccount>& Account() const { return FAccount; }
    const Intf<IAccount>& PrevAccount() const { return FPrevAccount; }

private:
    Intf<IAccountMgr> FManager;
    Intf<IAccount> FAccount;
    Intf<IAccount> FPrevAccount;
};
