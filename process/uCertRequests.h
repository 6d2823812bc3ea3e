// The server's operations on the certificate of a connection.
#pragma once

#include "process/uLoginState.h"

bool ActivateCertificate(TLoginState& state);
bool BindCertificate(TLoginState& state);
bool CheckCertificate(TLoginState& state);
