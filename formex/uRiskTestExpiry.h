// The notice that the investor's risk test is about to expire, with the offer to take it again.
#pragma once

#include "frame/intf/uAccountIntf.h"

void ShowRiskTestExpiry(const Intf<IAccount>& account);
