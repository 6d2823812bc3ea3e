// Logging in at a trading server over the account's open connection.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

// Sends a login or pre-login request, follows a redirect, reports a failure, and runs all that follows a success.
bool DoTradeLogin(TLoginState& state, const String& statusText, int itemId, Silence silence);

// The pre-login that a cell may want before a mobile-certificate login. True at once for any other.
bool FetchRandomCodeIfAsked(TLoginState& state, Silence silence);

// The bare trade login: no redirect, no notices and no duties.
bool DoStandAloneLogin(TLoginState& state);
