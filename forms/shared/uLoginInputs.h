// What the user has entered in a login window, and its way into the login process.
#pragma once

#include "frame/intf/uLoginPIntf.h"

inline constexpr char kFundAccountTypeCode[] = "zj";
inline constexpr char kTrialAccountTypeCode[] = "SY";

struct TLoginInputs {
    Intf<IAccount> Account;
    TUserType UserType = utTrader;
    String AccountTypeCode;
    String InputContent;
    String AccountText;
    String Password;  // in its AES-ECB form
    TSecType SecType = stNone;
    String EntrustWay;  // empty to keep the cell's
    String SecurityCode;
    bool RememberAccount = false;

    String ContentType() const;
};

void SetUpLoginProcess(ILoginProcess& process, const TLoginInputs& inputs, HWND owner, IProcessControl& control);
