// The login of a member account at the broker's unified authentication service.
#pragma once

#include "process/uLoginState.h"

// Connects, authenticates and fetches the trading accounts that are bound to the member.
bool AuthenticateMember(TLoginState& state);
