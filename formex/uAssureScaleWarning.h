// The margin account's collateral-ratio warning, shown at most once a day for each account. The day is marked by a
// stamp in the current account's setting "assurescalewarning": one entry per fund account, each ended by ";".
#pragma once

#include "frame/intf/uAccountIntf.h"

// The stamp of today for the current account (without its ";").
String AssureWarningStamp(const Intf<IAccount>& current);
// The current account's entry is today's stamp. Another account's entry that merely contains it does not count.
bool AssureWarningShownToday(const Intf<IAccount>& current);
// Asks the server for the warning of `account`, shows it, and stamps the current account when the user has read it.
void ShowAssureScaleWarning(const Intf<IAccount>& account);
