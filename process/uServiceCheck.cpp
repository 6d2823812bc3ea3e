#include "process/uServiceCheck.h"

#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uResEntry.h"

void RunServiceCheck(TLoginState& state, const String& branchNo, const String& fundAccount, const String& cookie) {
    if (state.GetUserType() == utTrader && state.Options().IsOn("TraderNotCheckService")) return;
    state.ShowProgress(LangText(txtCheckingService));
    BizContnrEntry().ServiceCheckIntf().Try(&IServiceCheck::RunCheck, branchNo, fundAccount, cookie);
}
