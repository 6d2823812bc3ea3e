// The restrictions and the password state that a login's answer reports. False means that a forced change failed.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

bool ApplySafetyRestrictions(TLoginState& state, const TTradeLoginReply& reply);
bool ChangeFirstLoginPassword(TLoginState& state, const TTradeLoginReply& reply);  // never in KS mode
bool HandlePasswordState(TLoginState& state, const TTradeLoginReply& reply);
