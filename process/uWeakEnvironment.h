// Warning of a remote desktop or a virtual machine, and ending the program where the broker forbids them.
#pragma once

#include "process/uLoginState.h"

void CheckWeakEnvironment(TLoginState& state);
