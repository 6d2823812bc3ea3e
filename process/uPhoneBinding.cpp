#include "process/uPhoneBinding.h"

#include "frame/entries/uDebugEntry.h"
#include "frame/entries/uNetworkEntry.h"
#include "frame/entries/uSysAPIsEntry.h"
#include "process/uWebService.h"
#include "runtime/base/uText.h"

namespace {

// The quoted value of error_no. Empty when the answer lacks the field or gives it a bare value.
String ParseErrorNo(const String& answer) {
    String rest = answer.After("error_no");
    if (rest.StartsWith("\"")) rest = rest.Mid(1);
    for (const char* mark : {":", "\""}) {
        rest = rest.Trimmed();
        if (!rest.StartsWith(mark)) return {};
        rest = rest.Mid(1);
    }
    return rest.Contains("\"") ? rest.Before("\"") : String();
}

}  // namespace

bool CheckPhoneBinding(const String& accountText) {
    const TOptions system = SystemOptions();
    const String service = system.Text("CheckPhoneBindAddr");
    if (service.IsEmpty()) return true;

    const String address =
        service + "/" + "tuczivo? serviceType=zivo_bind_check" + "&zivo_account=" + PercentEncode(accountText);
    WriteLog(kWebLogSource, address);
    const Intf<IHttpClient> http = NetworkEntry().HttpInft();
    if (!http) return true;
    return ParseErrorNo(AskWebService(*http, system, address)) == "0" || SysAPIsEntry().DoPhoneBind(accountText);
}
