#include "process/uSmsPassword.h"

#include "frame/entries/uCertMngEntry.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"

namespace {

void RequestSmsNotice(TLoginState& state) {
    TRequest request(reqSmsLoginNotice);
    if (!request) return;

    const String branchNo = state.Account()->GetBranchNo();
    const String loginTime = TimeToHHMMSS(Now());
    // The suffix is agreed between the broker's server and its clients.
    const String digest = MD5Of(loginTime + state.Options().Text("SmsDigestSuffix"));
    const TNamedValues loginValues = LoginValuesOf(state.Account());
    loginValues.Set("secu_info", digest);
    loginValues.Set("login_time", loginTime);

    request.Fields({{"to_id", state.GetAccountContent()},
                    {"business_type", "11"},
                    {"op_branch_no", branchNo},
                    {"branch_no", branchNo},
                    {"identity_type", "2"},
                    {"login_time", loginTime},
                    {"secu_info", digest}});
    if (const TAnswer answer = request.Run(); answer.Failed()) ShowMsg(mkInformation, answer.ErrorText);
}

// Learns the phone number to which the password goes.
bool LookupAccount(TLoginState& state) {
    TRequest request(reqAccountLookup);
    request.Fields({{"input_content", state.GetInputContent()},
                    {"content_type", state.GetContentType()},
                    {"account_content", state.GetAccountContent()},
                    {"password", EncryptForSending(FromMemoryForm(state.GetPassword()))}});
    const TAnswer answer = request.Run();
    const TRecord record = answer.First();
    if (!answer.AcceptedOrWarn() || !record) return false;

    state.Account()->SetIdKind(record[&IStockItem::GetIdKind]);
    state.Account()->SetMobileTelephone(record[&IStockItem::GetMobileTelephone]);
    return true;
}

}  // namespace

void SendSmsPassword(TLoginState& state) {
    if (state.IsKSMode()) {
        RequestSmsNotice(state);
    } else if (state.Options().IsOn("GetSmsPswType") || LookupAccount(state)) {
        CertMngEntry().GetSmsPsw(state.Account(), &state);
    }
}
