#include "forms/shared/uLoginInputs.h"

#include "frame/services/uOptions.h"

String TLoginInputs::ContentType() const {
    return OptionsOf(Account).Try(&IAccountParam::GetContentTypes).Try(&INVConfigList::ValueOf, AccountTypeCode);
}

void SetUpLoginProcess(ILoginProcess& process, const TLoginInputs& inputs, HWND owner, IProcessControl& control) {
    process.SetUserType(inputs.UserType);
    process.SetOwnerWindow(owner);
    if (!inputs.EntrustWay.IsEmpty()) {
        const auto ways = OptionsOf(inputs.Account).Try(&IAccountParam::GetEntrustWays);
        ways.Try(&INVConfigList::SetValueOf, "op_entrust_way", inputs.EntrustWay);
    }
    process.SetInputContent(inputs.InputContent);
    process.SetAccountContent(inputs.AccountText);
    process.SetContentType(inputs.ContentType());
    process.SetPassword(inputs.Password);
    process.SetSecType(inputs.SecType);
    process.SetSecurityCode(inputs.SecurityCode);
    process.SetRememberAccount(inputs.RememberAccount);
    inputs.Account.Try(&IAccount::SetAccountTypeCode, inputs.AccountTypeCode);
    inputs.Account.Try(&IAccount::SetLoginAccount, inputs.AccountText);
    process.SetAccount(inputs.Account);
    process.SetProcessControl(&control);
    process.SetEntrustSafety(EntrustSafetyOf(inputs.SecType));
}
