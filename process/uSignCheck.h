// The signed single-sign-on exchange with which some brokers end a login.
#pragma once

#include "process/uLoginState.h"

bool CheckSignLogin(TLoginState& state);
