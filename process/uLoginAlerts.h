// The alert of a login's answer, and the reminders of identity card and risk assessment.
#pragma once

#include "process/uLoginState.h"
#include "process/uTradeLoginReply.h"

void ShowAlertAndReminders(TLoginState& state, const TRecord& record, const String& alert);
