// Dynamic tokens: their check, their challenge code and their resynchronisation. Each needs an open connection.
#pragma once

#include "process/uLoginState.h"

bool CheckRSAKey(TLoginState& state);
String FetchChallengeCode(TLoginState& state);  // empty when the server gives none
void SyncToken(TLoginState& state, const String& prompt);
