// What the server wants done about a stock account's risk level before the login may go on.
#pragma once

#include "process/uLoginState.h"

bool ProcRiskAfterLogin(TLoginState& state);
