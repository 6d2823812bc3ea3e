#include "process/uWebService.h"

#include "runtime/base/uText.h"

String AskWebService(IHttpClient& http, const TOptions& options, const String& address) {
    http.SetCommConfig(options.Try(&IAccountParam::GetConnectOptions).Try(&IConnectOptions::GetCurrent));
    const TStringArray pieces = SplitDelimited(address, '?');
    if (pieces.empty()) return {};
    return http.Request(pieces.front(), TStringArray(pieces.begin() + 1, pieces.end()));
}
