// The key under which the host tells one kind of login from another.
#pragma once

#include "frame/services/uRequest.h"
#include "process/uLoginState.h"
#include "process/uLoginVariant.h"

// The account must hold its fund account already. Hosts rely on the form of each variant.
String AccountKeyOf(TLoginState& state, const TRecord& answer, TLoginVariant variant);
