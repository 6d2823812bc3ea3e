// The restrictions and the password state that a login's answer reports. False means that a forced change failed.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

// Whether the answer's certificate-binding flag restricts a newly logged-in account.
bool BindingRestricts(const String& bindingFlag);

bool ApplySafetyRestrictions(TLoginState& state, const TTradeLoginReply& reply);
bool ChangeFirstLoginPassword(TLoginState& state, const TTradeLoginReply& reply);  // never in KS mode
bool HandlePasswordState(TLoginState& state, const TTradeLoginReply& reply);
