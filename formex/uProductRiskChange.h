// The notice of financial products whose risk level changed, for an investor who is not a professional one.
#pragma once

#include "frame/intf/uAccountIntf.h"

void ShowProductRiskChange(const Intf<IAccount>& account, HWND owner);
