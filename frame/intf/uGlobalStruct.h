// The fixed-layout records that cross the module's boundary. Character fields hold GBK bytes, zero-filled, and have no
// terminator when they are full.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/intf/uGlobalConst.h"
#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"

// Records that hold pointers have their contracted layout in the 32-bit build only.
inline constexpr bool kWidePointers = sizeof(void*) != 4;

#pragma pack(push, 1)

enum TLoginInfoKind : int32_t { likNone, likTradeAccount, likMarketOnly };

// Who logged in. A window left open hands over an all-zero record when the user leaves it without a login.
struct TLoginResult {
    TLoginInfoKind InfoKind;
    char BranchNo[10];
    char Account[20];
    int32_t UserType;
    char Cookie[512];
    char LogonToken[512];
    char ClientName[198];
    char BusinessKindText[2];  // decimal; also an input of LoginWithParam
    char ClientId[55];
    int32_t ResourceFlag;
};
static_assert(sizeof(TLoginResult) == 1321);
static_assert(offsetof(TLoginResult, BranchNo) == 4 && offsetof(TLoginResult, Account) == 14);
static_assert(offsetof(TLoginResult, UserType) == 34 && offsetof(TLoginResult, Cookie) == 38);
static_assert(offsetof(TLoginResult, LogonToken) == 550 && offsetof(TLoginResult, ClientName) == 1062);
static_assert(offsetof(TLoginResult, BusinessKindText) == 1260 && offsetof(TLoginResult, ClientId) == 1262);
static_assert(offsetof(TLoginResult, ResourceFlag) == 1317);

// The caller's wishes for the extended login window.
struct TLoginParam {
    TBusinessKind BusinessKind = bkNone;  // bkNone offers every kind
    int32_t Reserved1 = 0;
    String AccountTypeCode;
    String Account;
    String Reserved2;
    uint8_t Reserved3 = 0;
    String Reserved4;
    String LoggedAccount;  // out: the fund account that logged in
};
static_assert(kWidePointers || sizeof(TLoginParam) == 26);
static_assert(offsetof(TLoginParam, Reserved1) == 1 && offsetof(TLoginParam, AccountTypeCode) == 5);
static_assert(kWidePointers || (offsetof(TLoginParam, Account) == 9 && offsetof(TLoginParam, Reserved2) == 13));
static_assert(kWidePointers || (offsetof(TLoginParam, Reserved3) == 17 && offsetof(TLoginParam, Reserved4) == 18));
static_assert(kWidePointers || offsetof(TLoginParam, LoggedAccount) == 22);

// The arguments of BackLogin as they lie on the stack.
struct TBackLoginArgs {
    int32_t BranchNo;  // the id of the login cell
    int32_t Reserved;
    char FundAccount[20];
    char Password[20];
    uint32_t SecType;  // a TSecType in the low byte
    char CommPassword[20];
    TLoginResult* Res;
};
static_assert(kWidePointers || sizeof(TBackLoginArgs) == 76);
static_assert(offsetof(TBackLoginArgs, FundAccount) == 8 && offsetof(TBackLoginArgs, Password) == 28);
static_assert(offsetof(TBackLoginArgs, SecType) == 48 && offsetof(TBackLoginArgs, CommPassword) == 52);
static_assert(offsetof(TBackLoginArgs, Res) == 72);

enum TLoginProgressCmd : uint32_t { lpcSelectTrader = 52, lpcProgress = 102, lpcFinished = 103, lpcData234 = 112 };

// The start of every payload of the login-progress message.
struct TLoginProgressHeader {
    TLoginProgressCmd Command;
    uint32_t Reserved;
};
static_assert(sizeof(TLoginProgressHeader) == 8 && offsetof(TLoginProgressHeader, Reserved) == 4);

// What follows the header of lpcProgress.
struct TLoginProgress {
    static constexpr uint32_t kHasPosition = 1, kHasText = 2;

    uint32_t Flags;
    int32_t Position;
    char Text[256];
};
static_assert(sizeof(TLoginProgress) == 264);
static_assert(offsetof(TLoginProgress, Position) == 4 && offsetof(TLoginProgress, Text) == 8);

// What the account may not do until the user has acted.
struct TSafetyRestrictInfo {
    char RestrictedAction[8];
    char FundAccount[20];
    char RestrictedInfo[1024];
    char Reserved[256];
};
static_assert(sizeof(TSafetyRestrictInfo) == 1308 && offsetof(TSafetyRestrictInfo, FundAccount) == 8);
static_assert(offsetof(TSafetyRestrictInfo, RestrictedInfo) == 28 && offsetof(TSafetyRestrictInfo, Reserved) == 1052);

struct TSiteNameNotice {
    char Name[64];
};
static_assert(sizeof(TSiteNameNotice) == 64);

struct TLevel2Notice {
    int32_t Kind = 8;
    bool UseLevel2 = false;
};
static_assert(sizeof(TLevel2Notice) == 5 && offsetof(TLevel2Notice, UseLevel2) == 4);

// A trading account that is bound to a member account or to a trading-hall account.
struct TOpenIdAccount {
    int32_t BusinessKind;
    char BranchNo[10];
    char Account[20];
};
static_assert(sizeof(TOpenIdAccount) == 34);
static_assert(offsetof(TOpenIdAccount, BranchNo) == 4 && offsetof(TOpenIdAccount, Account) == 14);

// One site of a server list that is made on the spot.
struct TSiteServerInfo {
    char Name[128];
    char Host[128];
    uint16_t Port;
    uint8_t Reserved[3];
};
static_assert(sizeof(TSiteServerInfo) == 261);
static_assert(offsetof(TSiteServerInfo, Host) == 128 && offsetof(TSiteServerInfo, Port) == 256);

// The certificate set-up of a secure connection.
struct TCertInfo {
    String CAName;
    String CertFile;
    String KeyFile;
    String KeyPassword;
    String Reserved1;
    String Reserved2;
};
static_assert(kWidePointers || (sizeof(TCertInfo) == 24 && offsetof(TCertInfo, KeyPassword) == 12));

// One certificate on a USB key.
struct TCertContext {
    char Identifier[64];
    char SubjectName[64];
    char Email[64];
    uint8_t LibraryData[94];
};
static_assert(sizeof(TCertContext) == 286);
static_assert(offsetof(TCertContext, SubjectName) == 64 && offsetof(TCertContext, Email) == 128);

// The certificates of one type on a USB key.
struct TMultiCert {
    static constexpr int kCapacity = 16;

    String CertType;
    TCertContext Certs[kCapacity] = {};
    int32_t CertCount = 0;  // 0 or below for none
};
static_assert(kWidePointers || sizeof(TMultiCert) == 4584);
static_assert(kWidePointers || (offsetof(TMultiCert, Certs) == 4 && offsetof(TMultiCert, CertCount) == 4580));

// The account's previous login.
struct TLastLoginInfo {
    String LoginTime;
    String Station;
    String MacAddr;
    String ReserveMsg;
    String Region;
    String EntrustWay;
    String Account;
};
static_assert(sizeof(TLastLoginInfo) == 7 * sizeof(String));

// The memory in which the password-encryption library hands back its result.
struct TMemFuncs {
    HANDLE Heap;
    void*(WINAPI* Alloc)(HANDLE heap, uint32_t size);
    void*(WINAPI* ReAlloc)(HANDLE heap, void* block, uint32_t size);
    BOOL(WINAPI* Free)(HANDLE heap, void* block);
};
static_assert(kWidePointers || (sizeof(TMemFuncs) == 16 && offsetof(TMemFuncs, Alloc) == 4));
static_assert(kWidePointers || (offsetof(TMemFuncs, ReAlloc) == 8 && offsetof(TMemFuncs, Free) == 12));

// The proxy through which the usage-tracking library reports.
struct TTrackProxy {
    int32_t Kind;  // in the library's own numbering
    char Host[1024];
    int32_t Port;
    char UserName[128];
    char Password[128];
};
static_assert(sizeof(TTrackProxy) == 1288 && offsetof(TTrackProxy, Host) == 4 && offsetof(TTrackProxy, Port) == 1028);
static_assert(offsetof(TTrackProxy, UserName) == 1032 && offsetof(TTrackProxy, Password) == 1160);

#pragma pack(pop)
