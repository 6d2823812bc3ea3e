// The reminder that money is missing to pay for shares won.
#pragma once

#include "runtime/base/uString.h"

// Modal: the missing amount, then the lines. The dialog keeps its own lines, and is freed when it closes.
void ShowIpoApplyInfo(const String& amount, TStringArray lines);
