#include "process/uCertRequests.h"

#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"

namespace {

constexpr char kWrongCertificate[] = "请选择当前账号的有效证书，有疑问请与营业部联系！";

TAnswer RunCertOperation(TLoginState& state, const char* operation, const char* unavailableText) {
    TRequest<ICertRequest> request(reqCertOperation);
    if (!request) {
        state.Inform(unavailableText);
        return {};
    }
    const TDateTime now = Now();
    request->SetOperation(operation);
    request->SetDate(DateToStr(now));
    request->SetTime(TimeToHHMMSS(now));
    return request.Fields({{"ismac", "0"}}).Run();
}

// Where the broker binds certificates at its counter, there is nothing to send.
bool RegisterCertificate(TLoginState& state, const char* operation, const char* unavailableText) {
    if (state.Options().IsOn("IsConterBangDingCert")) return true;
    const TAnswer answer = RunCertOperation(state, operation, unavailableText);
    if (answer.Failed()) state.Inform(answer.ErrorText);
    return answer.Accepted();
}

}  // namespace

bool ActivateCertificate(TLoginState& state) { return RegisterCertificate(state, "4", "证书激活失败！"); }

bool BindCertificate(TLoginState& state) { return RegisterCertificate(state, "1", "证书绑定失败！"); }

bool CheckCertificate(TLoginState& state) {
    const TAnswer answer = RunCertOperation(state, "2", "证书检查失败！");
    if (answer.Failed()) {
        const bool mismatch = answer.Executed() && answer.ErrorText.Contains("不匹配");
        state.Inform(mismatch ? kWrongCertificate : answer.ErrorText);
    }
    if (!answer.Accepted()) return false;

    const TRecord record = answer.First();
    const bool valid = record && StrToIntDef(record["function_value"], 0) >= 0;
    if (!valid) state.Inform(kWrongCertificate);
    return valid;
}
