// The host's check of the services that an account may use.
#pragma once

#include "process/uLoginState.h"

void RunServiceCheck(TLoginState& state, const String& branchNo, const String& fundAccount, const String& cookie);
