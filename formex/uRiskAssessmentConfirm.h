// The confirmation of a risk-assessment result that the server took automatically: which holder rights still fit.
#pragma once

#include "frame/intf/uAccountIntf.h"

void ConfirmRiskAssessment(const Intf<IAccount>& account);
