// Whether this client needs an update, and starting it.
#pragma once

#include "process/uLoginState.h"

// Before the login. False ends the road.
bool CheckUpdate(TLoginState& state);
// When the login's answer asks for it. False fails the login.
bool CheckClientVersion(TLoginState& state, const String& opFlag, const String& updateFlag);
