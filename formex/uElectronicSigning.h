// Signing an agreement electronically: the agreement's fields and signature layout, the document to read, and the
// signing request with the filled fields.
#pragma once

#include "frame/intf/uAccountIntf.h"

// True when the agreement was signed, or there was nothing to sign (an empty model number). Mode 0 only queries the
// agreement; mode 1 shows its document for signing. Every failure is a warning box owned by `owner` and False.
bool RunElectronicSigning(const Intf<IAccount>& account, const String& agreeModelNo, int mode, HWND owner);
