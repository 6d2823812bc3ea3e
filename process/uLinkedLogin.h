// The login of an account that hangs under another, logged-in account.
#pragma once

#include "process/uLoginState.h"

// Shares the other account's connection when that is usable. A failure leaves its text in `errorText`, not in a box.
bool LoginUnderLinkedAccount(TLoginState& state, String& errorText);
