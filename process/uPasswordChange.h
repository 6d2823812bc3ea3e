// The password changes that a login can be obliged to make.
#pragma once

#include "process/uLoginState.h"

// True only when the server has taken the new password, which process and account then hold. Old passwords are plain.
bool ChangeTradePassword(TLoginState& state, const String& prompt, const String& oldPassword);
bool ChangeTellerPassword(TLoginState& state, const String& prompt, const String& oldPassword);
bool ChangeCommPassword(TLoginState& state, const String& prompt, const String& oldPassword);
bool ChangeExpiredPassword(TLoginState& state, const String& cookie, const String& oldPassword);
