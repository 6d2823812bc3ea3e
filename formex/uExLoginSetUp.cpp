#include "formex/uExLoginSetUp.h"

#include "forms/shared/uConfigCombo.h"
#include "process/uLoginProcess.h"
#include "runtime/base/uConvert.h"

namespace {

constexpr char kUsbKeySecTypeCode[] = "5";

}  // namespace

TExLoginProcess::TExLoginProcess(TExLogin& login, const TExChoiceControls& controls, IExWindow& window)
    : FLogin(login), FControls(controls), FWindow(window) {}

TExLoginProcess::~TExLoginProcess() { FLoginProcess.Try(&ILoginProcess::SetProcessControl, nullptr); }

const Intf<ILoginProcess>& TExLoginProcess::GetLoginProcess() {
    if (!FLoginProcess) FLoginProcess = MakeIntf<TLoginProcess>();
    return FLoginProcess;
}

Intf<IConfigItem> TExLoginProcess::AccountTypeItem() const {
    return ChosenItem(FControls.cbAccountType, FLogin.Options().Try(&IAccountParam::GetAccountTypeList));
}

// A certificate that the key offered by itself decides the account type, whatever the list shows.
Intf<IConfigItem> TExLoginProcess::SubmissionAccountTypeItem() const {
    if (!FLogin.FUsbKeyAutoSelected) return AccountTypeItem();
    const auto types = FLogin.Options().Try(&IAccountParam::GetAccountTypeList);
    return types.Try(&INVConfigList::GetItem, FLogin.Options().Number("AutoCheckUsbKeyLoginIndex", 0));
}

String TExLoginProcess::AccountTypeCode() const { return AccountTypeItem().Try(&IConfigItem::GetCode); }

Intf<IConfigItem> TExLoginProcess::SecTypeItem() const {
    return ChosenItem(FControls.cbSecType, FLogin.Options().Try(&IAccountParam::GetSecTypeList));
}

TSecType TExLoginProcess::CurrentSecType() const {
    if (FLogin.FUsbKeyAutoSelected) return stMobileCert;
    if (FControls.cbSecType.ItemIndex() == TComboBox::kNoItem) return stNone;
    return static_cast<TSecType>(StrToIntDef(SecTypeItem().Try(&IConfigItem::GetCode), 0));
}

int TExLoginProcess::SecurityMaxLength() const {
    if (!FLogin.FUsbKeyAutoSelected) return SecTypeItem().Try(&IConfigItem::GetMaxLength);
    const auto types = FLogin.Options().Try(&IAccountParam::GetSecTypeList);
    return types.Try(&INVConfigList::Find, kUsbKeySecTypeCode).Try(&IConfigItem::GetMaxLength);
}

int TExLoginProcess::CertPasswordMinLength() const {
    if (!FLogin.FUsbKeyAutoSelected) return SecTypeItem().Try(&IConfigItem::GetMinLength);
    const auto types = FLogin.Options().Try(&IAccountParam::GetSecTypeList);
    return types.Try(&INVConfigList::Find, kUsbKeySecTypeCode).Try(&IConfigItem::GetMinLength);
}

String TExLoginProcess::ChosenHQHomeCode() const {
    return ChosenItem(FControls.cbHQHome, FLogin.FHQHomes).Try(&IConfigItem::GetCode);
}

TLoginInputs TExLoginProcess::Inputs(TSetUpFor use) const {
    const auto accountType = use == TSetUpFor::Submission ? SubmissionAccountTypeItem() : AccountTypeItem();
    return {.Account = FLogin.FAccount,
            .UserType = FLogin.FLoginKind,
            .AccountTypeCode = accountType.Try(&IConfigItem::GetCode),
            .InputContent = accountType.Try(&IConfigItem::GetItemValue),
            .AccountText = FLogin.RealAccount(),
            .Password = FLogin.FPasswordInfo->GetEncodedText(),
            .SecType = CurrentSecType(),
            .EntrustWay = SecTypeItem().Try(&IConfigItem::GetItemValue),  // SetEntrustWay
            .SecurityCode = FLogin.FCheckCodeInfo->GetText(),
            .RememberAccount = FControls.cbRemberAccount.Checked()};
}

Intf<ILoginProcess> TExLoginProcess::SetUp(TSetUpFor use) {
    const Intf<ILoginProcess> process = GetLoginProcess();
    if (!process) return nullptr;
    SetUpLoginProcess(*process, Inputs(use), FWindow.WindowHandle(), FWindow.ProcessControl());
    if (use != TSetUpFor::Submission) return process;
    // The account's own type only reads what the process settled on; the process control and safety never touch it.
    FLogin.FAccount.Try(&IAccount::SetSecType, process->GetSecType());
    process->SetBusinessKind(FLogin.FAccountKind);
    process->SetProjectId(FControls.edProjectId.Text());
    if (FControls.cbHQHome.Visible()) process->SetHQHome(ChosenHQHomeCode());
    return process;
}
