// Binding a trading account that logged in from the member's window to the member's open id, so that the member finds
// it among the bound accounts next time.
#pragma once

#include "frame/intf/uAccountIntf.h"

// True when the server bound it. Else a warning box, owned by `owner`, gives the reason, and the caller goes no
// further.
bool BindOpenIdAccount(const Intf<IAccount>& member, const Intf<IAccount>& account, HWND owner);
