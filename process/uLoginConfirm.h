// The risk agreement and the personal configuration, each kept in step with the server.
#pragma once

#include "process/uLoginState.h"

bool LoginConfirm(TLoginState& state);  // false when the user declines
void UpdatePersonalConfig(TLoginState& state);
