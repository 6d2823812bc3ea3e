// The notices about new-share subscriptions after a trade login: shares won, today's new issues, and shares won whose
// payment money is missing. Each asks the server and shows its dialog only when there is something to tell.
#pragma once

#include "frame/intf/uAccountIntf.h"

// Only with "IPOSucHint": the shares won, over a picture, modally.
void ShowIpoLuckyHint(const Intf<IAccount>& account);
// Only when the account's IPO warning flag is "1": won allotments and today's new issues, left open beside the host.
void ShowIpoWarning(const Intf<IAccount>& account);
// The shares won whose payment money is missing, modally.
void ShowIpoShortBalance(const Intf<IAccount>& account);
