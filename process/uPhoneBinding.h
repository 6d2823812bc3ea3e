// Making sure that the account has a mobile phone bound to it, where the broker requires one.
#pragma once

#include "runtime/base/uString.h"

bool CheckPhoneBinding(const String& accountText);  // true also when no service is configured
