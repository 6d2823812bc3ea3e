// The broker's notices that a login's answer brings.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

// Of a new login: global and branch notice, clearing-time hint, privacy agreement, risk disclosure.
void ShowLoginNotices(TLoginState& state, const TTradeLoginReply& reply);
// Of a new linked login: the two notices as they came, and the privacy agreement.
void ShowLinkedLoginNotices(TLoginState& state, const TTradeLoginReply& reply);
// Of a refused login: the global notice, whatever the day.
void ShowRefusalNotice(const TTradeLoginReply& reply);
// Of every login.
void ShowMarginWarning(TLoginState& state, const TTradeLoginReply& reply);
