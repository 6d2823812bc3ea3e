// What follows an accepted trade login, in its order: the checks, the account's new data, the notices and the duties.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

// False when a check refuses the account or a duty is left undone.
bool ApplyTradeLoginAnswer(TLoginState& state, const TTradeLoginReply& reply);
