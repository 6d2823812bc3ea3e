// Recording a new login in its cell's parameters, so that the login windows can offer the account again.
#pragma once

#include "process/uLoginState.h"

void SaveLoginAccount(TLoginState& state);
