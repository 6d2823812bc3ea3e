// The steps that take a road to a trading server: the server list, then the connection with its retries and fallbacks.
#pragma once

#include "process/uLoginState.h"

// True at once unless the cell asks for the list. Shows no message.
bool GetServerList(TLoginState& state, const String& branchNo, const String& password);

// Tells the host the site, or the user the failure.
bool ConnectTradeServer(TLoginState& state);

// Both steps, for the account's own branch.
bool ReachTradeServer(TLoginState& state);
