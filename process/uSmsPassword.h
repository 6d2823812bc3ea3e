// Having a one-time password sent to the user's phone. Needs an open connection.
#pragma once

#include "process/uLoginState.h"

void SendSmsPassword(TLoginState& state);
