/*
 * Puts a login on an account of its own: the current account is read before the new one replaces
 * it, and the destructor leaves the new one in place only if it has logged in.
 */
#include "forms/shared/uAccountSwitch.h"

#include "frame/entries/uCoreObjEntry.h"
#include "runtime/ui/uMessages.h"

TAccountSwitch::TAccountSwitch(bool loginPrepared)
    : FManager(AccountManager()),
      FAccount(FManager.Try(&IAccountMgr::NewAccount)),
      FPrevAccount(FManager.Try(&IAccountMgr::GetCurrentAccount)) {
    if (!FAccount) return;
    if (loginPrepared) FAccount->SetLoginPrepared(true);
    FManager->SetCurrentAccount(FAccount);
}

TAccountSwitch::~TAccountSwitch() {
    RunGuarded([this] {
        if (!FAccount || FAccount->IsLoggedIn()) return;
        FManager->FreeAccount(FAccount);
        FManager->SetCurrentAccount(FPrevAccount);
    });
}
