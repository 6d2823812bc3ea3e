// The further accounts that a login brings with it. Their failures never change its result.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

// For a teller: the work-group accounts or the futures sub-accounts that the answer lists.
void LoginTellerAccounts(TLoginState& state, const TTradeLoginReply& reply);
// The margin account of the same client. The caller decides whether to try.
void LoginMarginAccount(TLoginState& state, const TTradeLoginReply& reply);
