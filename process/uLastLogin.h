// Telling the account and the user about the previous login.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

// Of a new login. Only the ordinary and the futures login request bring this information.
void ReportLastLogin(TLoginState& state, const TTradeLoginReply& reply);
// Of a linked login: the text alone, without a box.
void BuildLastLoginText(TLoginState& state, const TTradeLoginReply& reply);
