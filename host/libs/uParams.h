// The parameter library: the settings of the system and of the login cells. docs/parameters.md describes its files.
#pragma once

#include <climits>

#include "frame/intf/uParamIntf.h"

namespace host {

inline constexpr char kSettingsFile[] = "Settings.xml";
inline constexpr char kUserFile[] = "User.xml";  // written by SaveParams

// The folder of the parameter files, with its trailing backslash.
String ParamFolder();

// Reads the files now, instead of at the first use. Throws for a malformed one, naming the file and the place.
void LoadParams();

// A new parameter object. Until it is given a cell it has the shared settings and the first cell's business kind.
Intf<IAccountParam> NewAccountParam();
Intf<IAccountParam> SystemParam();

// The scope of an override that holds in every cell, in a parameter object without a cell and in the system parameters.
inline constexpr int kEveryScope = INT_MIN;

// The value holds until the module sets that key, and is never saved. By default it holds in every scope; a cell id,
// kSystemCellId or kNoCellId makes it hold there alone, before an override of every scope.
void OverrideSetting(const String& key, const String& value, int cellId = kEveryScope);

// Replaces a list everywhere. `xmlText` is a <List> element, or just its entries:
//
//     OverrideList("TradeServers", R"(<Item name="One" address="one.example" port="7001"/>)");
//
// Besides the list-valued settings there are "Cells", "AccountTypes", "SecTypes", "EntrustWays", "ContentTypes",
// "PasswordRules", "CorpInfoRules", "RiskConfig", "TradeServers", "GuomiServers", "ZBServers", "AuthServers",
// "ConnectOptions", "SavedAccounts", "LastLogins", "CertAccounts", "MemberAccounts", "MemberLinks" and "HallAccounts".
void OverrideList(const String& key, const String& xmlText);

}  // namespace host
