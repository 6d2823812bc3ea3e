#include "process/uSignCheck.h"

#include "frame/entries/uCertMngEntry.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/entries/uNetworkEntry.h"
#include "process/uWebService.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"
#include "runtime/base/uText.h"

namespace {

String RequestText(IAccount& account, const String& idNo) {
    return Format(
        "<VERSION>001</VERSION><APPID>1010</APPID><IDCTYP>%s</IDCTYP><IDCNUM>%s</IDCNUM><SVRTIME>%s</SVRTIME>",
        EscapeXml(account.GetIdKind()), EscapeXml(idNo), EscapeXml(account.GetServerDate() + account.GetServerTime()));
}

String FetchToken(const TOptions& options, const String& package) {
    const Intf<IHttpClient> http = NetworkEntry().HttpInft();
    if (!http) throw Exception("网络组件不可用");
    http->SetPostMode(options.IsOn("CheckSignWay"));
    return AskWebService(*http, options, options.Text("CheckSignAddr").Replaced("[param]", package));
}

}  // namespace

bool CheckSignLogin(TLoginState& state) {
    const TOptions options = state.Options();
    if (options.Number("CheckSignType", 0) != 1) return true;

    IAccount& account = *state.Account();
    if (const String kind = options.ListValue("CheckSignIDKind", account.GetIdKind()); !kind.IsEmpty()) {
        account.SetIdKind(kind);
    }
    const String idNo = account.GetIdNo();
    WriteLog(kWebLogSource, RequestText(account, String(idNo.Length(), '*')));

    try {
        String package;
        const bool verified = QNCAEntry().QN_CreateSSOPkg(0, RequestText(account, idNo), package)
            && QNCAEntry().QN_VerifySSOToken(0, FetchToken(options, package));
        if (!verified) state.Warn(QNCAEntry().GetLastErrorText());
        return verified;
    } catch (...) {
        state.Warn("验签失败:" + CurrentExceptionMessage());
        return false;
    }
}
