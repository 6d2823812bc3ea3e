// Handing the logged-in account to the auto-trade library.
#pragma once

#include "frame/intf/uAccountIntf.h"

// Nothing of the library's answer is used; without the library nothing happens.
void StartAutoTradeFor(const Intf<IAccount>& account);
