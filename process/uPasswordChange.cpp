#include "process/uPasswordChange.h"

#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"

namespace {

constexpr char kTradePasswordType[] = "2";
constexpr char kCommPasswordType[] = "3";

struct TPasswordDuty {
    const char* Caption;
    const char* PasswordType;
    Intf<INVConfigList> (IAccountParam::*RuleList)() = nullptr;
    const char* RuleCode = "";
    bool MayCheck = false;   // "IsModifyPassCheck" applies
    bool SetsFields = true;  // besides the values of the same names
    TMsgKind SuccessKind;
    const char* SuccessText;
    void (TLoginState::*Keep)(const String& plain) = &TLoginState::ReplacePassword;
};

constexpr TPasswordDuty kTradeDuty{
    .Caption = "修改交易密码",
    .PasswordType = kTradePasswordType,
    .RuleList = &IAccountParam::GetPasswordRules,
    .RuleCode = "2",
    .SuccessKind = mkInformation,
    .SuccessText = "修改交易密码成功!",
};
constexpr TPasswordDuty kTellerDuty{
    .Caption = "修改柜员密码",
    .PasswordType = kTradePasswordType,
    .RuleList = &IAccountParam::GetPasswordRules,
    .RuleCode = "6",
    .SuccessKind = mkInformation,
    .SuccessText = "修改交易密码成功!",
};
constexpr TPasswordDuty kCommDuty{
    .Caption = "修改通讯密码",
    .PasswordType = kCommPasswordType,
    .RuleList = &IAccountParam::GetSecTypeList,
    .RuleCode = "2",
    .MayCheck = true,
    .SuccessKind = mkWarning,
    .SuccessText = "修改通讯密码成功!",
    .Keep = &TLoginState::ReplaceCommPassword,
};
constexpr TPasswordDuty kExpiredDuty{
    .Caption = "密码修改",
    .PasswordType = kTradePasswordType,
    .MayCheck = true,
    .SetsFields = false,
    .SuccessKind = mkWarning,
    .SuccessText = "修改密码成功!",
};

bool AskForNewPassword(const TOptions& options, const TPasswordDuty& duty, const String& prompt, String& password) {
    const Intf<IConfigItem> rule =
        duty.RuleList ? options.Try(duty.RuleList).Try(&INVConfigList::Find, duty.RuleCode) : nullptr;
    return SysInputPassword(duty.Caption, prompt, duty.MayCheck && options.IsOn("IsModifyPassCheck"),
                            rule.Try(&IConfigItem::GetAllowedChars), rule.Try(&IConfigItem::GetMinLength),
                            rule.Try(&IConfigItem::GetMaxLength), password);
}

bool ChangePassword(TLoginState& state, const TPasswordDuty& duty, const String& prompt, const String& oldPassword,
                    const std::optional<String>& cookie = {}) {
    String newPassword;
    if (!AskForNewPassword(state.Options(), duty, prompt, newPassword)) return false;

    TRequest request(reqPasswordChange);
    if (!request) return false;
    const TFields identity = {{"password_type", duty.PasswordType}, {"fund_account", state.GetAccountContent()}};
    request.Values(identity);
    if (duty.SetsFields) request.Fields(identity);
    request->SetNewPassword(EncryptForSending(newPassword));
    request->SetOldPassword(EncryptForSending(oldPassword));
    if (cookie) request->SetLongValue("cookie", *cookie);
    if (!request.Run().AcceptedOrWarn()) return false;

    (state.*duty.Keep)(newPassword);
    ShowMsg(duty.SuccessKind, duty.SuccessText);
    return true;
}

}  // namespace

bool ChangeTradePassword(TLoginState& state, const String& prompt, const String& oldPassword) {
    return ChangePassword(state, kTradeDuty, prompt, oldPassword);
}

bool ChangeTellerPassword(TLoginState& state, const String& prompt, const String& oldPassword) {
    return ChangePassword(state, kTellerDuty, prompt, oldPassword);
}

bool ChangeCommPassword(TLoginState& state, const String& prompt, const String& oldPassword) {
    return ChangePassword(state, kCommDuty, prompt, oldPassword);
}

bool ChangeExpiredPassword(TLoginState& state, const String& cookie, const String& oldPassword) {
    return ChangePassword(state, kExpiredDuty, "您的密码已过期,修改后才能正常登陆!", oldPassword, cookie);
}
