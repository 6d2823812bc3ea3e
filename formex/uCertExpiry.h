// The warning about a payment certificate that has expired or soon will, with the offer to renew it.
#pragma once

#include "frame/intf/uAccountIntf.h"

// Only with "UpdateCertCheck". The bank's service telephone number of the message is the setting "CertServicePhone".
void CheckCertExpiry(const Intf<IAccount>& account);
