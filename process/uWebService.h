// Asking one of the broker's web services.
#pragma once

#include "frame/intf/uNetworkIntf.h"
#include "frame/services/uOptions.h"

// The log source of what is sent to a web service.
inline constexpr char kWebLogSource[] = "TLoginProcess";

// Sends the address, split at "?" and at blanks into its base and its parameters, the way that `options` connect.
String AskWebService(IHttpClient& http, const TOptions& options, const String& address);
