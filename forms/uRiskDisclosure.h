// The updated risk disclosure that the investor confirms after a login.
#pragma once

#include "frame/intf/uAccountIntf.h"

// Shows the disclosure of the product "ZCZLogicType", and has the server record the confirmation. The login stands
// whatever comes of it.
void ConfirmRiskDisclosure(const Intf<IAccount>& account, HWND owner);
