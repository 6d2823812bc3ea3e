#include "process/uClientRights.h"

#include "frame/entries/uResEntry.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kNoCertRightIndex[] = "0";
constexpr char kNoCertRightName[] = "无证委托";
constexpr char kRightClosed[] = "0";

TAnswer RunRightsRequest(int number, const String& rightsIndex) {
    return TRequest(number).Fields({{"client_rights", ""}, {"client_rights_index", rightsIndex}}).Run();
}

// A cancelled login ends quietly, though its request has failed.
void ShowFailure(TLoginState& state, const String& actionText, const String& rightName, const TAnswer& answer) {
    if (state.IsCancelled()) return;
    const String prefix = actionText + rightName + "方式失败！";
    state.Inform(answer.Failed() ? prefix + kLineBreak + answer.ErrorText : prefix);
}

}  // namespace

bool QueryClientRights(TLoginState& state, const String& status, const String& rightsIndex, const String& rightName,
                       bool showErrors) {
    if (!state.Options().IsOn("IsEntrustSafetyCheck")) return false;
    const TAnswer answer = RunRightsRequest(reqClientRightsQuery, rightsIndex);
    if (!answer.Accepted()) {
        if (showErrors) ShowFailure(state, "查询", rightName, answer);
        return false;
    }
    const String current = answer.First()["client_rights_status"];
    return !current.IsEmpty() && current != status;
}

bool ChangeClientRights(TLoginState& state, const String& rightsIndex, const String& actionText,
                        const String& rightName, int itemId) {
    const TAnswer answer = RunRightsRequest(itemId, rightsIndex);
    if (!answer.Accepted()) ShowFailure(state, actionText, rightName, answer);
    return answer.Accepted();
}

bool CheckClientRights(TLoginState& state) {
    if (!state.Options().IsOn("SupportClientRightMana")) return true;
    const TAnswer answer =
        TRequest<IListRequest>(reqClientRightsList).Fields({{"client_id", state.Account()->GetClientId()}}).Run();
    // A cancelled login ends quietly, though its request has failed.
    if (state.IsCancelled() || !answer.AcceptedOrWarn(state.GetOwnerWindow())) return false;
    state.Account()->SetBizData(reqClientRightsList, answer.List);
    return true;
}

bool CloseNoCertRight(TLoginState& state) {
    const bool fileCert = state.GetEntrustSafety() == EntrustSafetyOf(stFileCert);
    const bool mobileCert = state.GetEntrustSafety() == EntrustSafetyOf(stMobileCert);
    if (!fileCert && !mobileCert) return true;
    if (!QueryClientRights(state, kRightClosed, kNoCertRightIndex, kNoCertRightName, true)) return true;

    if (state.Ask(LangText(txtCloseNoCertRight))) {
        return ChangeClientRights(state, kNoCertRightIndex, "关闭", kNoCertRightName, reqClientRightsOpen);
    }
    state.Inform(LangText(fileCert ? txtFileCertRightOpen : txtMobileCertRightOpen));
    return false;
}
