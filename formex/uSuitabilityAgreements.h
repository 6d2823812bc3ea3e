// The suitability agreements: for the business kinds that the investor is, or is not, eligible for, an agreement must
// be registered, and one that is not is signed electronically and recorded.
#pragma once

#include "frame/intf/uAccountIntf.h"

// Only with "AgreeSignFlag".
void CheckSuitabilityAgreements(const Intf<IAccount>& account, HWND owner);
