// The client's rights on the server.
#pragma once

#include "process/uLoginState.h"

// True when the right has a status and that differs from `status`.
bool QueryClientRights(TLoginState& state, const String& status, const String& rightsIndex, const String& rightName,
                       bool showErrors);
bool ChangeClientRights(TLoginState& state, const String& rightsIndex, const String& actionText,
                        const String& rightName, int itemId);

// Keeps the list of rights in the account, where the cell asks for it.
bool CheckClientRights(TLoginState& state);
// A certificate login goes on only once the right to trade without a certificate is closed.
bool CloseNoCertRight(TLoginState& state);
