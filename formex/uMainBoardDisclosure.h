// The main-board risk disclosure: shown to a stock or margin account whose holder rights or agreements lack it, and
// recorded or the rights opened as "ZCZLogicType" says.
#pragma once

#include "frame/intf/uAccountIntf.h"

void ShowMainBoardRiskDisclosure(const Intf<IAccount>& account);
