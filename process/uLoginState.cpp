#include "process/uLoginState.h"

#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"

// Closing what the road waits on makes that step fail; the road then ends like any failed one.
void TLoginState::CancelLogin() {
    if (!FBusy) return;
    FCancelled = true;
    FSpeedTest.Try(&ISpeedTest::Cancel);
    Connection().Try(&IAsyncTCPClient::Disconnect, 0);
    BizContnrEntry().ServiceCheckIntf().Try(&IServiceCheck::Stop);
    if (const auto container = BizContnrIntf()) {
        container->CancelLoginWait();
        container->CancelLoginConnect();
    }
}

String TLoginState::GetInputContent() {
    if (FInputContent.IsEmpty()) {
        const auto accountTypes = Options().Try(&IAccountParam::GetAccountTypeList);
        FInputContent = accountTypes.Try(&INVConfigList::ValueOf, FAccount.Try(&IAccount::GetAccountTypeCode));
    }
    return FInputContent;
}

String TLoginState::GetAccountContent() {
    if (FAccountContent.IsEmpty()) FAccountContent = FAccount.Try(&IAccount::GetLoginAccount);
    return FAccountContent;
}

String TLoginState::GetContentType() { return IsReLogin() ? "0" : FContentType; }
String TLoginState::GetPassword() { return IsReLogin() ? FAccount->GetPassword() : FPassword; }
TSecType TLoginState::GetSecType() { return IsReLogin() ? FAccount->GetSecType() : FSecType; }
int TLoginState::GetEntrustSafety() { return IsReLogin() ? EntrustSafetyOf(FAccount->GetSecType()) : FEntrustSafety; }

String TLoginState::GetSecurityCode() {
    if (IsReLogin() && FAccount->GetSecType() == stComm) return FromMemoryForm(FAccount->GetDynPassword());
    return String(FSecurityCode.View());  // a buffer of its own, which the receiver may wipe
}

bool TLoginState::IsTeller() { return SameText(GetInputContent(), "GYH"); }

bool TLoginState::IsTokenLogin() {
    const TSecType type = GetSecType();
    return type == stRSAKey || type == stNewRSAKey;
}

void TLoginState::ReplacePassword(const String& plain) {
    FPassword = ToMemoryForm(plain);
    FAccount->SetPassword(FPassword);
    FAccount->SetTradePassword(plain);
}

void TLoginState::ReplaceCommPassword(const String& plain) {
    FSecurityCode = plain;
    FAccount->SetDynPassword(ToMemoryForm(plain));
}

void TLoginState::ShowProgress(const String& text) {
    WriteLog(kProcessLogSource, text);
    // The sink may take itself out of the process while it runs.
    if (const auto sink = FProcessControl) sink->SetProcessText(this, kProgressTextCode, text);
}

void TLoginState::Inform(const String& text) const { ShowMsg(mkInformation, text, FOwnerWindow); }
void TLoginState::Warn(const String& text) const { ShowMsg(mkWarning, text, FOwnerWindow); }
bool TLoginState::Ask(const String& question) const { return ShowMsg(mkQuestion, question, FOwnerWindow) == IDYES; }
