// The core-object library's accounts and their manager.
#pragma once

#include <set>
#include <vector>

#include "frame/intf/uAccountIntf.h"
#include "host/libs/uPendingOrders.h"
#include "host/libs/uTranscript.h"

namespace host {

// What an account holds, each property under the name of its operation without Get, Set or Is: SetAccountKey fills
// "AccountKey", and GetLoginMode reads "LoginMode". A flag is "1" or "0"; numbers and dates are decimal. Also:
//   "LinkState"                         the link status; unless set, usable while the connection is open
//   "ESignRight"                        CheckESignRight; unless set, the broker is asked
//   "SettlementText", "ProfitLossText"  the option notices
//   "FirstPart.ConfirmFlag", "SecondPart.LastDate" and so on: the futures notices
// Operations that only tell the host something, such as OpenFunction and NotifyReLogin, are calls in the transcript.
// LoadClientInfo, CheckESignRight and GetIndexedText(0) ask the broker, and keep an answer with records under its
// request: the client's data, the e-signing right and the shareholder accounts.
struct TAccountState : TFieldList {
    // The property setters in the order of their calls, by property: SetFundAccount gives "FundAccount". A new cell or
    // a change of the login values since the call before shows as "CellId" or "LoginValues" ahead of the call.
    TStringArray Setters;
    TLastLoginInfo LastLoginInfo;
    std::vector<TPendingOrder> Orders;
    std::set<String> Missing;  // the objects that the account does not hand out: "Param", "Connection", "LinkStatus"...
};

// Each throws when there is no account or group.
TAccountState& Inspect(const Intf<IAccount>& account);
// A group's "Name", "LoggedIn" and "Kind".
TFieldList& Inspect(const Intf<IAccountGroup>& group);

Intf<IAccountMgr> Accounts();

// An account that the manager does not list, optionally hanging under another one.
Intf<IAccount> NewUnlistedAccount(const Intf<IAccount>& linkedTo = nullptr);

}  // namespace host
