// The enumerations and constant tables that host, login process and windows share.
#pragma once

#include <cstddef>
#include <cstdint>

enum TUserType : uint8_t { utTrader, utTraderAndHQ, utHQ, utGuest, utTraderHQ, utHall, utCustom, utNone };

// A set of user types: bit n stands for ordinal n.
struct TUserTypes {
    uint8_t Bits = 0;

    constexpr bool Contains(TUserType type) const { return type <= utNone && (Bits >> type & 1); }
    constexpr bool IsOnly(TUserType type) const { return type <= utNone && Bits == 1 << type; }
};

// The set that the user-type mask of an export stands for. It never holds utNone.
constexpr TUserTypes UserTypeSet(int mask) { return {static_cast<uint8_t>(mask & 0x7F)}; }

enum TBusinessKind : uint8_t { bkNone, bkStock, bkFund, bkFuture, bkRZRQ, bkWJS, bkStockQQ, bkQNPass };

// The second factor of a login.
enum TSecType : uint8_t {
    stNone,
    stCheckCode,
    stComm,
    stRSAKey,
    stFileCert,
    stMobileCert,
    stMobileRSAKey,
    stMobileIdentifyCode,
    stMachineCode,
    stNewRSAKey,
};

enum TProxyKind : uint8_t { pkSocks4, pkHttp, pkSocks5, pkHttpGetBin, pkHttpGetText, pkSocks4A, pkNoProxy };

enum TLogLevel : uint8_t { llTrade, llFatal, llError, llWarn, llInfo, llDebug, llTrace, llQuota };

// Of a business kind, a security type or a price kind only the low seven bits count.
template <class Kind>
constexpr Kind Low7(Kind kind) {
    return static_cast<Kind>(kind & 0x7F);
}

// The entry of a table, or `missing` for an index outside it.
template <class Entry, size_t Count>
constexpr Entry TableEntry(const Entry (&table)[Count], int index, Entry missing = {}) {
    return index >= 0 && static_cast<size_t>(index) < Count ? table[index] : missing;
}

inline constexpr const char* BusinessKindNames[] = {"", "Stock", "Fund", "Future", "RZRQ", "WJS", "StockQQ", "QNPass"};
inline constexpr int BusinessKindTextIds[] = {1000, 1000, 1001, 1002, 1003, 1004, 1005, 1006};

// The entrust_safety value that a login sends, by security type.
inline constexpr int EntrustSafetyTable[] = {0, 1, 2, 3, 4, 5, 3, 6, 7, 8};
constexpr int EntrustSafetyOf(TSecType type) { return TableEntry(EntrustSafetyTable, Low7(type)); }

inline constexpr const char* CANames[] = {"qnca", "shca", "cfca", "snca"};
inline constexpr const char* ProxyKindNames[] = {"Socks4",        "Http",    "Socks5",  "Http Get Bin",
                                                 "Http Get Text", "Socks4A", "No Proxy"};
inline constexpr const char* LogLevelNames[] = {"Trade", "Fatal", "Error", "Warn", "Info", "Debug", "Trace", "Quota"};
inline constexpr const char* BoolFlagText[] = {"0", "1"};

inline constexpr const char* PendingOrderKindNames[] = {
    "价格埋单", "定时埋单", "委托止损", "委托止盈", "委托止损止盈", "持仓止损", "持仓止盈", "持仓止损止盈", "手工埋单"};
inline constexpr const char* TriggerPriceNames[] = {"最新价", "卖五价", "卖四价", "卖三价", "卖二价", "卖一价",
                                                    "买一价", "买二价", "买三价", "买四价", "买五价", "涨停价",
                                                    "跌停价", "今开价", "昨收价", "最高价", "最低价", "自定义"};

// The cell whose settings are the system parameters.
inline constexpr int kSystemCellId = -9999;
// The cell id of a parameter object that has no cell yet.
inline constexpr int kNoCellId = -1;

// Texts of the language library. A comment names the arguments of those that are format patterns.
enum TTextId : int {
    txtInformation = 25,
    txtWarning = 26,
    txtQuestion = 27,
    txtSpeedTestFailed = 151,  // error code
    txtNoBusinessKind = 200,
    txtWrongCheckCode = 201,
    txtAlreadyLoggedIn = 202,  // account
    txtUpdateQuestion = 206,
    txtTooManyFailures = 207,  // limit
    txtCheckingService = 208,
    txtCloseNoCertRight = 300,
    txtCertExpiresIn = 308,  // days
    txtUsbKeyFirstLogin = 309,
    txtMobileCertRightOpen = 312,
    txtFileCertRightOpen = 313,
    txtInputRequired = 1010,  // name of the input
    txtStartOrdersQuestion = 20001,
    txtSkipOrdersQuestion = 20002,
    txtNoOrderChosen = 20003,
};

// Window messages between the host and the login windows.
inline constexpr wchar_t kLoginProgressMessageName[] = L"OWOVNXE";
inline constexpr wchar_t kTradeRunParamMessageName[] = L"Trade-Run-Param";
inline constexpr unsigned kRefreshUIMessage = 32510;  // the host has a window renew its look
