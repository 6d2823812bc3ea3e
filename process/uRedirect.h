// A server's wish that the login go to other sites.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

bool IsRedirect(const TTradeLoginReply& reply);

// Makes the answer's sites the ones to connect to, and runs the whole login again.
bool FollowRedirect(TLoginState& state, const TTradeLoginReply& reply);
