// The local record of the day's first login that the security scanner reads: the date and a digest of the site, in the
// registry key that the file beside the host executable names.
#pragma once

#include "frame/intf/uAccountIntf.h"

// Writes nothing when the file is missing, the key cannot be opened, or today is already recorded.
void WriteLoginRecord(const Intf<IAccount>& account);
