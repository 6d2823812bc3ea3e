// The dialog in which the user starts, pauses or drops the conditional orders that are left from an earlier run.
#pragma once

#include "frame/intf/uAccountIntf.h"

// Does nothing when no order is pending.
void DealWithPendingOrders(const Intf<IAccount>& account);
