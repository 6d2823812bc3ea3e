#include "host/libs/uAccounts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <type_traits>

#include "host/libs/uBroker.h"
#include "host/libs/uConnections.h"
#include "host/libs/uDataLists.h"
#include "host/libs/uParams.h"
#include "runtime/base/uException.h"
#include "runtime/base/uSystem.h"

namespace host {
namespace {

// The indexed text that has the shareholder accounts loaded, and kept under their request.
constexpr int kShareholderText = 0;

template <class T>
using TArgument = std::conditional_t<std::is_same_v<T, String>, const String&, T>;

template <class T>
String ToText(const T& value) {
    if constexpr (std::is_same_v<T, String>) {
        return value;
    } else {
        return FloatToStr(static_cast<double>(value));
    }
}

template <class T>
T FromText(const String& text) {
    if constexpr (std::is_same_v<T, String>) {
        return text;
    } else if constexpr (std::is_floating_point_v<T>) {
        return StrToFloatDef(text, 0);
    } else {
        return static_cast<T>(StrToIntDef(text, 0));
    }
}

// Operations that only read or write the property of their name in `State`.
#define GETTER(Type, verb, name)                                        \
    Type verb##name() override { return FromText<Type>(State[#name]); } \
    static_assert(true)
#define SETTER(Type, name)                                                                \
    void Set##name(TArgument<Type> value) override { SetProperty(#name, ToText(value)); } \
    static_assert(true)
#define PROPERTY(Type, verb, name) \
    GETTER(Type, verb, name);      \
    SETTER(Type, name)

template <class I>
Intf<I> EntryAt(const std::vector<Intf<I>>& entries, int index) {
    return index >= 0 && index < std::ssize(entries) ? entries[index] : nullptr;
}

// What the client knows of the machine that it runs on.
TFieldList StationValues() {
    return {{"macadd", "02005E100001"},      {"internal_ip", "192.0.2.10"},
            {"op_station", "192.0.2.10"},    {"safety_info", "PC;192.0.2.10;02005E100001"},
            {"machinecode", "M-0001"},       {"cpuid", "CPU-0001"},
            {"disk_serial_id", "DISK-0001"}, {"disk_info", "C,NTFS"},
            {"disk_vol", "0000-0001"},       {"system_serial_id", "SYS-0001"},
            {"terminal_os", "Windows"},      {"computer_name", ComputerName()}};
}

// A small object that an account hands out, and that keeps the account alive.
template <class I>
class TAccountPart : public TInterfacedObject<I> {
public:
    explicit TAccountPart(const Intf<IAccount>& account) : Account(account), State(Inspect(account)) {}

protected:
    Intf<IAccount> Account;
    TAccountState& State;
};

class TLinkStatus : public TAccountPart<ILinkStatus> {
public:
    using TAccountPart::TAccountPart;

    int GetState() override {
        const bool connected = Account->GetConnection().Try(&IAsyncTCPClient::IsConnected);
        return StrToIntDef(State["LinkState"], connected ? kLinkUsable : 0);
    }
};

class TStockLoader : public TAccountPart<IStockLoader> {
public:
    using TAccountPart::TAccountPart;

    String Load() override {
        RecordCall("LoadStocks", {{"account", State["FundAccount"]}});
        return {};
    }
};

class TFuturesNoticePart : public TAccountPart<IFuturesNoticePart> {
public:
    TFuturesNoticePart(const Intf<IAccount>& account, String name) : TAccountPart(account), FName(std::move(name)) {}

    void SetConfirmFlag(bool value) override { State.Set(FName + ".ConfirmFlag", ToText(value)); }
    void SetLastDate(TDateTime value) override { State.Set(FName + ".LastDate", ToText(value)); }
    void Check() override { RecordCall(FName + ".Check"); }

private:
    String FName;
};

class TFuturesNotices : public TAccountPart<IFuturesNotices> {
public:
    using TAccountPart::TAccountPart;

    Intf<IFuturesNoticePart> GetFirstPart() override { return MakeIntf<TFuturesNoticePart>(Account, "FirstPart"); }
    Intf<IFuturesNoticePart> GetSecondPart() override { return MakeIntf<TFuturesNoticePart>(Account, "SecondPart"); }
};

class TOptionNotices : public TAccountPart<IOptionNotices> {
public:
    using TAccountPart::TAccountPart;

    GETTER(String, Get, SettlementText);
    GETTER(String, Get, ProfitLossText);
};

class TAccountGroup : public TInterfacedObject<IAccountGroup> {
public:
    explicit TAccountGroup(std::weak_ptr<IAccount> owner) : FOwner(std::move(owner)) {}

    Intf<IAccount> NewAccount(bool linked) override {
        return FAccounts.emplace_back(NewUnlistedAccount(linked ? FOwner.lock().get() : nullptr));
    }
    Intf<IAccount> GetAccount(int index) override { return EntryAt(FAccounts, index); }
    int GetCount() override { return static_cast<int>(FAccounts.size()); }
    PROPERTY(String, Get, Name);
    SETTER(bool, LoggedIn);
    SETTER(int, Kind);

    TFieldList State;

private:
    void SetProperty(const String& name, const String& value) { State.Set(name, value); }

    std::weak_ptr<IAccount> FOwner;
    std::vector<Intf<IAccount>> FAccounts;
};

class TAccount : public TInterfacedObject<IAccount> {
public:
    explicit TAccount(const Intf<IAccount>& linkedTo) {
        if (linkedTo) FLinked = dynamic_cast<TAccount&>(*linkedTo).FSelf;
        State.Set("NotifiesContainer", "1");
        FNotedCellId = FParam->GetCellId();
        FNotedLoginValues = ValuesOf(FLoginValues);
    }

    PROPERTY(String, Get, BranchNo);
    PROPERTY(String, Get, ServerId);
    PROPERTY(bool, Is, LoggedIn);
    PROPERTY(String, Get, FundAccount);
    PROPERTY(String, Get, Password);
    PROPERTY(String, Get, ClientName);
    PROPERTY(String, Get, Cookie);
    PROPERTY(String, Get, DynPassword);
    PROPERTY(TSecType, Get, SecType);
    PROPERTY(String, Get, LastLoginText);
    PROPERTY(String, Get, AccountTypeCode);
    PROPERTY(String, Get, LoginAccount);
    PROPERTY(String, Get, CertType);
    PROPERTY(String, Get, IdKind);
    PROPERTY(String, Get, MobileTelephone);
    PROPERTY(String, Get, IdNo);
    PROPERTY(String, Get, ClientId);
    PROPERTY(String, Get, ValidFlag);
    PROPERTY(String, Get, CorpRiskLevel);
    PROPERTY(TDateTime, Get, CorpEndDate);
    PROPERTY(int, Get, SiteValue);
    PROPERTY(String, Get, TokenCookie);
    PROPERTY(TDateTime, Get, CorpBeginDate);
    PROPERTY(String, Get, ServerDate);
    PROPERTY(String, Get, ServerTime);
    PROPERTY(String, Get, LogonToken);
    PROPERTY(String, Get, EnabledResources);
    PROPERTY(bool, Is, RiskExpiryNoticeOff);
    PROPERTY(String, Get, OpenId);

    SETTER(int, LoginWindowType);
    SETTER(String, UsbKeyCertA);
    SETTER(String, UsbKeyCertB);
    SETTER(bool, Authenticated);
    SETTER(bool, LoginPrepared);
    SETTER(String, ClientIP);
    SETTER(bool, NeedUpdate);
    SETTER(bool, ClassicTradeMode);
    SETTER(String, InputContent);
    SETTER(String, AccountKey);
    SETTER(String, StockAccount);
    SETTER(String, LoginAttrA);
    SETTER(String, LoginAttrC);
    SETTER(String, LoginAttrD);
    SETTER(String, LoginAttrE);
    SETTER(String, MoneyType);
    SETTER(bool, AnswerApplied);
    SETTER(String, InitPasswdFlag);
    SETTER(bool, OffWhitelist);
    SETTER(bool, OrganFlag);
    SETTER(String, GKey);
    SETTER(String, RiskSignInUrl);
    SETTER(String, TradePassword);
    SETTER(bool, ReserveCodeFlag);
    SETTER(bool, SafetyRestricted);
    SETTER(String, LimitHintFile);
    SETTER(String, SafetyDeviceBound);
    SETTER(String, RandomCode);
    SETTER(String, PartCode);
    SETTER(String, AnswerAccount);
    SETTER(String, AccountName);
    SETTER(String, OpFlag);
    SETTER(bool, CtpFlag);
    SETTER(bool, FundFlag);
    SETTER(bool, AllRegistered);
    SETTER(bool, NewStockRegistered);
    SETTER(String, ReserveMessage);
    SETTER(String, WarnInfo);
    SETTER(bool, RiskTestFlag);
    SETTER(String, RiskAlertText);
    SETTER(String, RiskForcedFlag);
    SETTER(String, RiskShortInfo);
    SETTER(String, RiskConfirmed);
    SETTER(bool, SubAccount);
    SETTER(String, LoginErrorText);

    GETTER(int, Get, ActiveFuncNo);
    GETTER(String, Get, CertCN);
    GETTER(int, Get, LoginMode);
    GETTER(bool, Get, IdCardFlag);
    GETTER(bool, Is, OptionConfirmMode);
    GETTER(String, Get, SafetyInfoPage);
    GETTER(String, Get, IPOWarnFlag);
    GETTER(bool, Get, RiskNoticeMode);
    GETTER(bool, Get, RiskDisclosureCheck);
    GETTER(bool, Get, ProductRiskCheck);
    GETTER(bool, Get, MainBoardCheck);
    GETTER(String, Get, ESignAccessToken);
    GETTER(String, Get, ESignUserId);
    GETTER(String, Get, ESignSpUserId);
    GETTER(bool, , NotifiesContainer);
    GETTER(bool, , HasSafetyInfo);

    // The kind of its cell, until it is given one.
    TBusinessKind GetBusinessKind() override {
        return State.Has("BusinessKind") ? FromText<TBusinessKind>(State["BusinessKind"]) : FParam->GetBusinessKind();
    }
    SETTER(TBusinessKind, BusinessKind);

    Intf<IAccountParam> GetParam() override { return Offer("Param", FParam); }
    Intf<IAsyncTCPClient> GetConnection() override { return Offer("Connection", FConnection); }
    void SetConnection(const Intf<IAsyncTCPClient>& value) override { FConnection = value; }
    Intf<IServerItem> GetCurrentSite() override { return Offer("CurrentSite", FCurrentSite); }
    void SetCurrentSite(const Intf<IServerItem>& value) override { FCurrentSite = value; }
    Intf<INVList> GetLoginValues() override { return Offer("LoginValues", FLoginValues); }
    Intf<INVList> GetBizValues() override { return Offer("BizValues", FBizValues); }
    Intf<IDataList> GetBizData(int funcNo) override { return FBizData[funcNo]; }
    void SetBizData(int funcNo, const Intf<IDataList>& list) override { FBizData[funcNo] = list; }
    TCertInfo GetCertInfo() override { return FCertInfo; }
    void SetCertInfo(const TCertInfo& value) override { FCertInfo = value; }
    void SetLastLoginInfo(const TLastLoginInfo& value) override { State.LastLoginInfo = value; }
    intptr_t GetAccountRef() override { return reinterpret_cast<intptr_t>(this); }

    Intf<IMDInfoMana> GetMDInfoMana() override { return Offer("MDInfoMana", NewOrderManager(this, State.Orders)); }
    Intf<IFuturesNotices> GetFuturesNotices() override { return OfferPart<TFuturesNotices>("FuturesNotices"); }
    Intf<IOptionNotices> GetOptionNotices() override { return OfferPart<TOptionNotices>("OptionNotices"); }
    Intf<IStockLoader> GetStockLoader() override { return OfferPart<TStockLoader>("StockLoader"); }
    Intf<ILinkStatus> GetLinkStatus() override { return OfferPart<TLinkStatus>("LinkStatus"); }

    int GetAccountGroupCount() override { return static_cast<int>(FGroups.size()); }
    Intf<IAccountGroup> GetAccountGroup(int index) override { return EntryAt(FGroups, index); }
    Intf<IAccountGroup> AddAccountGroup() override { return FGroups.emplace_back(MakeIntf<TAccountGroup>(FSelf)); }
    Intf<IAccount> GetLinkedAccount() override { return FLinked.lock().get(); }

    void SelectSubAccount(const Intf<IAccount>& account) override {
        RecordCall("SelectSubAccount", {{"account", account.Try(&IAccount::GetFundAccount)}});
    }
    void OpenFunction(int funcNo) override {
        State.Set("ActiveFuncNo", IntToStr(funcNo));
        RecordOwnCall("OpenFunction", "function", funcNo);
    }
    void NotifyReLogin(int state) override { RecordOwnCall("NotifyReLogin", "state", state); }
    String GetIndexedText(int index) override {
        RecordOwnCall("GetIndexedText", "index", index);
        if (index == kShareholderText) AskAndKeep(reqStockHolderQuery);
        return {};
    }

    void LoadClientInfo() override {
        const TReply reply = AskAndKeep(reqClientInfoQuery);
        Adopt(reply, "id_kind", "IdKind");
        Adopt(reply, "id_no", "IdNo");
    }
    bool LoadBindInfo(String& errorText) override {
        const TReply reply = AskAndKeep(reqOpenIdAccounts);
        errorText = reply.FailureText.value_or(reply.ErrorText.value_or(String()));
        return !reply.FailureText && !reply.ErrorText;
    }
    bool CheckESignRight() override {
        if (State.Has("ESignRight")) return FromText<bool>(State["ESignRight"]);
        const TReply reply = AskAndKeep(reqESignRightQuery);
        Adopt(reply, "accesstoken", "ESignAccessToken");
        Adopt(reply, "user_id", "ESignUserId");
        Adopt(reply, "esp_user_id", "ESignSpUserId");
        return !GetESignSpUserId().IsEmpty();
    }

    TAccountState State;

private:
    template <class I>
    Intf<I> Offer(const String& name, const Intf<I>& object) const {
        return State.Missing.contains(name) ? nullptr : object;
    }

    template <class Part>
    Intf<Part> OfferPart(const String& name) {
        return Offer(name, MakeIntf<Part>(this));
    }

    // The cell and the login values are objects of their own, so their changes are noticed at the next setter.
    void SetProperty(const String& name, const String& value) {
        if (const int cellId = FParam->GetCellId(); cellId != FNotedCellId) {
            FNotedCellId = cellId;
            State.Setters.push_back("CellId");
        }
        if (TFieldList values = ValuesOf(FLoginValues); !std::ranges::equal(values, FNotedLoginValues)) {
            FNotedLoginValues = std::move(values);
            State.Setters.push_back("LoginValues");
        }
        State.Setters.push_back(name);
        State.Set(name, value);
    }

    void RecordOwnCall(const String& operation, const String& argument, int value) {
        RecordCall(operation, {{"account", GetFundAccount()}, {argument, IntToStr(value)}});
    }

    // An answer without records leaves the kept one.
    TReply AskAndKeep(int number) {
        const TReply reply = Broker().Serve({.Number = number, .Account = this}, FConnection);
        if (!reply.ErrorText && !reply.Records.empty()) SetBizData(number, reply.List());
        return reply;
    }

    void Adopt(const TReply& reply, const String& field, const String& property) {
        if (!reply.Records.empty() && reply.Records[0].Has(field)) State.Set(property, reply.Records[0][field]);
    }

    // Owns nothing. Groups and sub-accounts watch it, since a reference from them would never let this account go.
    const std::shared_ptr<IAccount> FSelf{this, [](IAccount*) {}};
    std::weak_ptr<IAccount> FLinked;
    std::vector<Intf<IAccountGroup>> FGroups;
    Intf<IAccountParam> FParam = NewAccountParam();
    Intf<IAsyncTCPClient> FConnection = NewConnection();
    Intf<IServerItem> FCurrentSite;
    Intf<INVList> FLoginValues = NewValueList(StationValues());
    Intf<INVList> FBizValues = NewValueList();
    std::map<int, Intf<IDataList>> FBizData;
    TCertInfo FCertInfo;
    int FNotedCellId;
    TFieldList FNotedLoginValues;
};

// A check after a failed login may ask about an account that no login made. It throws, so that the test fails alone
// and its program goes on; a null dereference would end the program.
template <class Object, class I>
Object& Implementation(const Intf<I>& object) {
    if (!object) throw Exception("There is no account or group to inspect");
    return dynamic_cast<Object&>(*object);
}

}  // namespace

TAccountState& Inspect(const Intf<IAccount>& account) { return Implementation<TAccount>(account).State; }
TFieldList& Inspect(const Intf<IAccountGroup>& group) { return Implementation<TAccountGroup>(group).State; }

Intf<IAccount> NewUnlistedAccount(const Intf<IAccount>& linkedTo) { return MakeIntf<TAccount>(linkedTo); }

}  // namespace host
