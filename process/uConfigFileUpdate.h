// Fetching the configuration files that the broker has changed. It never stops a login and shows no box.
#pragma once

#include "process/uLoginState.h"

void ProcessConfigFileUpdate(TLoginState& state);
