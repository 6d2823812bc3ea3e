// The host's accounts and their manager. Any object that they hand out may be missing.
#pragma once

#include "frame/intf/uDataIntf.h"
#include "frame/intf/uGlobalStruct.h"
#include "frame/intf/uMDInfoIntf.h"
#include "frame/intf/uNetworkIntf.h"
#include "frame/intf/uParamIntf.h"

struct IAccount;

// The sub-accounts of a teller that belong together.
struct IAccountGroup : IUnknown {
    INTERFACE_ID(IUnknown, "582dcb06-cd51-43a2-badb-90979dd8a2a1");

    virtual Intf<IAccount> NewAccount(bool linked) = 0;
    virtual Intf<IAccount> GetAccount(int index) = 0;
    virtual int GetCount() = 0;
    virtual String GetName() = 0;
    virtual void SetName(const String& value) = 0;
    virtual void SetLoggedIn(bool value) = 0;
    virtual void SetKind(int value) = 0;
};

struct ILinkStatus : IUnknown {
    INTERFACE_ID(IUnknown, "34d92892-e30e-43da-8d46-9c8e6b7f0b8a");

    virtual int GetState() = 0;
};

// The state in which an account lends its connection to the accounts under it.
inline constexpr int kLinkUsable = 2;

struct IStockLoader : IUnknown {
    INTERFACE_ID(IUnknown, "093d750e-c879-411f-9b1b-ff532fd68aa8");

    virtual String Load() = 0;
};

struct IFuturesNoticePart : IUnknown {
    INTERFACE_ID(IUnknown, "31843407-6065-44b8-ac93-c38517615963");

    virtual void SetConfirmFlag(bool value) = 0;
    virtual void SetLastDate(TDateTime value) = 0;
    virtual void Check() = 0;
};

// The settlement confirmations of a futures account.
struct IFuturesNotices : IUnknown {
    INTERFACE_ID(IUnknown, "080e197a-46c2-4207-9866-26ca70408a24");

    virtual Intf<IFuturesNoticePart> GetFirstPart() = 0;
    virtual Intf<IFuturesNoticePart> GetSecondPart() = 0;
};

struct IOptionNotices : IUnknown {
    INTERFACE_ID(IUnknown, "b9404fb9-b5ba-4439-9d7a-49a38ff6c492");

    virtual String GetSettlementText() = 0;
    virtual String GetProfitLossText() = 0;
};

struct IAccount : IUnknown {
    INTERFACE_ID(IUnknown, "39e329e7-7c4d-4508-9ec0-c0c67a5f64c7");

    virtual Intf<IAccountParam> GetParam() = 0;
    virtual Intf<IAsyncTCPClient> GetConnection() = 0;
    virtual String GetBranchNo() = 0;
    virtual void SetBranchNo(const String& value) = 0;
    virtual String GetServerId() = 0;
    virtual void SetServerId(const String& value) = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void SetLoggedIn(bool value) = 0;
    virtual String GetFundAccount() = 0;
    virtual void SetFundAccount(const String& value) = 0;
    virtual String GetPassword() = 0;  // in its AES-ECB form
    virtual void SetPassword(const String& value) = 0;
    virtual Intf<IDataList> GetBizData(int funcNo) = 0;  // the answer that is kept for a request number
    virtual void SetBizData(int funcNo, const Intf<IDataList>& list) = 0;
    virtual Intf<INVList> GetLoginValues() = 0;
    virtual String GetClientName() = 0;
    virtual void SetLoginWindowType(int value) = 0;
    virtual Intf<IMDInfoMana> GetMDInfoMana() = 0;
    virtual String GetCookie() = 0;
    virtual void SetCookie(const String& value) = 0;
    virtual String GetDynPassword() = 0;  // the communication password in its AES-ECB form
    virtual void SetDynPassword(const String& value) = 0;
    virtual TSecType GetSecType() = 0;
    virtual void SetSecType(TSecType value) = 0;
    virtual Intf<INVList> GetBizValues() = 0;
    virtual String GetLastLoginText() = 0;
    virtual String GetAccountTypeCode() = 0;
    virtual void SetAccountTypeCode(const String& value) = 0;
    virtual String GetLoginAccount() = 0;
    virtual void SetLoginAccount(const String& value) = 0;
    virtual TCertInfo GetCertInfo() = 0;
    virtual void SetCertInfo(const TCertInfo& value) = 0;
    virtual Intf<IServerItem> GetCurrentSite() = 0;
    virtual void SetCurrentSite(const Intf<IServerItem>& value) = 0;
    virtual void SetUsbKeyCertA(const String& value) = 0;  // the certificate's identifier
    virtual void SetUsbKeyCertB(const String& value) = 0;  // its subject
    virtual String GetCertType() = 0;
    virtual void SetCertType(const String& value) = 0;
    virtual void SetAuthenticated(bool value) = 0;
    virtual void SetLoginPrepared(bool value) = 0;
    virtual String GetIdKind() = 0;
    virtual void SetIdKind(const String& value) = 0;
    virtual String GetMobileTelephone() = 0;
    virtual void SetMobileTelephone(const String& value) = 0;
    virtual String GetIdNo() = 0;
    virtual void SetIdNo(const String& value) = 0;
    virtual void LoadClientInfo() = 0;  // keeps the answer of reqClientInfoQuery
    virtual String GetClientId() = 0;
    virtual void SetClientId(const String& value) = 0;
    virtual String GetValidFlag() = 0;
    virtual void SetValidFlag(const String& value) = 0;
    virtual String GetCorpRiskLevel() = 0;
    virtual void SetCorpRiskLevel(const String& value) = 0;
    virtual TDateTime GetCorpEndDate() = 0;
    virtual void SetCorpEndDate(TDateTime value) = 0;
    virtual int GetActiveFuncNo() = 0;
    virtual void OpenFunction(int funcNo) = 0;
    virtual TBusinessKind GetBusinessKind() = 0;

    // The connection.
    virtual void SetConnection(const Intf<IAsyncTCPClient>& value) = 0;
    virtual int GetSiteValue() = 0;
    virtual void SetSiteValue(int value) = 0;
    virtual void SetClientIP(const String& value) = 0;
    virtual String GetTokenCookie() = 0;
    virtual void SetTokenCookie(const String& value) = 0;
    virtual String GetCertCN() = 0;
    virtual void SetNeedUpdate(bool value) = 0;

    // Dealings with the host.
    virtual void SetBusinessKind(TBusinessKind value) = 0;
    virtual void SetClassicTradeMode(bool value) = 0;
    virtual bool NotifiesContainer() = 0;
    virtual void NotifyReLogin(int state) = 0;
    virtual intptr_t GetAccountRef() = 0;
    virtual String GetIndexedText(int index) = 0;  // index 0 loads the shareholder accounts

    // What the trade login tells the account.
    virtual void SetInputContent(const String& value) = 0;
    virtual void SetAccountKey(const String& value) = 0;
    virtual void SetStockAccount(const String& value) = 0;
    virtual void SetClientName(const String& value) = 0;
    virtual void SetLoginAttrA(const String& value) = 0;
    virtual void SetLoginAttrC(const String& value) = 0;
    virtual void SetLoginAttrD(const String& value) = 0;
    virtual void SetLoginAttrE(const String& value) = 0;
    virtual void SetMoneyType(const String& value) = 0;
    virtual void SetAnswerApplied(bool value) = 0;
    virtual void SetInitPasswdFlag(const String& value) = 0;
    virtual void SetOffWhitelist(bool value) = 0;
    virtual void SetOrganFlag(bool value) = 0;
    virtual void SetGKey(const String& value) = 0;
    virtual void SetRiskSignInUrl(const String& value) = 0;
    virtual void SetTradePassword(const String& value) = 0;  // plain; the account holds it for the host
    virtual void SetReserveCodeFlag(bool value) = 0;
    virtual TDateTime GetCorpBeginDate() = 0;
    virtual void SetCorpBeginDate(TDateTime value) = 0;
    virtual void SetSafetyRestricted(bool value) = 0;
    virtual void SetLimitHintFile(const String& value) = 0;
    virtual void SetSafetyDeviceBound(const String& value) = 0;
    virtual void SetRandomCode(const String& value) = 0;
    virtual void SetPartCode(const String& value) = 0;
    virtual void SetAnswerAccount(const String& value) = 0;
    virtual void SetAccountName(const String& value) = 0;
    virtual void SetOpFlag(const String& value) = 0;
    virtual String GetServerDate() = 0;
    virtual void SetServerDate(const String& value) = 0;
    virtual String GetServerTime() = 0;
    virtual void SetServerTime(const String& value) = 0;
    virtual String GetLogonToken() = 0;
    virtual void SetLogonToken(const String& value) = 0;
    virtual String GetEnabledResources() = 0;
    virtual void SetEnabledResources(const String& value) = 0;
    virtual void SetCtpFlag(bool value) = 0;
    virtual void SetFundFlag(bool value) = 0;
    virtual void SetAllRegistered(bool value) = 0;
    virtual void SetNewStockRegistered(bool value) = 0;

    // The previous login, and notices.
    virtual void SetLastLoginInfo(const TLastLoginInfo& value) = 0;
    virtual void SetLastLoginText(const String& value) = 0;
    virtual void SetReserveMessage(const String& value) = 0;
    virtual void SetWarnInfo(const String& value) = 0;
    virtual int GetLoginMode() = 0;
    virtual bool GetIdCardFlag() = 0;
    virtual Intf<IFuturesNotices> GetFuturesNotices() = 0;
    virtual Intf<IOptionNotices> GetOptionNotices() = 0;
    virtual bool IsOptionConfirmMode() = 0;
    virtual bool HasSafetyInfo() = 0;
    virtual String GetSafetyInfoPage() = 0;
    virtual String GetIPOWarnFlag() = 0;

    // Risk and suitability.
    virtual bool GetRiskNoticeMode() = 0;
    virtual void SetRiskTestFlag(bool value) = 0;
    virtual void SetRiskAlertText(const String& value) = 0;
    virtual void SetRiskForcedFlag(const String& value) = 0;
    virtual void SetRiskShortInfo(const String& value) = 0;
    virtual void SetRiskConfirmed(const String& value) = 0;
    virtual bool GetRiskDisclosureCheck() = 0;
    virtual bool GetProductRiskCheck() = 0;
    virtual bool GetMainBoardCheck() = 0;
    virtual bool IsRiskExpiryNoticeOff() = 0;
    virtual void SetRiskExpiryNoticeOff(bool value) = 0;

    // Electronic signing.
    virtual String GetESignAccessToken() = 0;
    virtual String GetESignUserId() = 0;
    virtual String GetESignSpUserId() = 0;
    virtual bool CheckESignRight() = 0;

    // Sub-accounts, and the account that they hang under.
    virtual int GetAccountGroupCount() = 0;
    virtual Intf<IAccountGroup> GetAccountGroup(int index) = 0;
    virtual Intf<IAccountGroup> AddAccountGroup() = 0;
    virtual void SelectSubAccount(const Intf<IAccount>& account) = 0;
    virtual void SetSubAccount(bool value) = 0;
    virtual void SetLoginErrorText(const String& value) = 0;
    virtual Intf<IStockLoader> GetStockLoader() = 0;
    virtual Intf<IAccount> GetLinkedAccount() = 0;
    virtual Intf<ILinkStatus> GetLinkStatus() = 0;

    // The member account.
    virtual String GetOpenId() = 0;
    virtual void SetOpenId(const String& value) = 0;
    virtual bool LoadBindInfo(String& errorText) = 0;  // keeps the answer of reqOpenIdAccounts
};

struct IAccountMgr : IUnknown {
    INTERFACE_ID(IUnknown, "f4abe448-322d-4a70-a0ea-08aca4384261");

    virtual Intf<IAccount> GetAccount(int index) = 0;
    virtual Intf<IAccount> FindAccount(const String& accountNo, TBusinessKind kind) = 0;
    virtual int GetCount() = 0;
    virtual Intf<IAccount> NewAccount() = 0;
    virtual void FreeAccount(const Intf<IAccount>& account) = 0;
    virtual Intf<IAccount> GetCurrentAccount() = 0;
    virtual void SetCurrentAccount(const Intf<IAccount>& value) = 0;
    virtual int GetLoggedInCount() = 0;
    virtual bool IsAccountLoggedIn(const String& accountNo, TBusinessKind kind) = 0;
    virtual Intf<IAccount> GetMemberAccount() = 0;
    virtual bool IsTradeLoggedIn() = 0;
    virtual void SetTradeLoggedIn(bool value) = 0;
};
