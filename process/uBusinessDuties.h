// What a new login owes its kind of business: settlement confirmations and option notices.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

// False when a confirmation that the user gave cannot be sent, which fails the login.
bool RunBusinessDuties(TLoginState& state, const TTradeLoginReply& reply);
