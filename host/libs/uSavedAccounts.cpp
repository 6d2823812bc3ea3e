#include "host/libs/uSavedAccounts.h"

#include "runtime/base/uConvert.h"

namespace host {
namespace {

template <class Interface>
class TEntry : public TPropObject<Interface> {
public:
    using TPropObject<Interface>::TPropObject;

    void Clear() override { this->FNode.Remove(); }
};

class TSavedAccount : public TEntry<ISavedAccount> {
public:
    using TEntry::TEntry;

    TBusinessKind GetBusinessKind() override { return static_cast<TBusinessKind>(FNode.Number("kind")); }
    void SetBusinessKind(TBusinessKind value) override { FNode.SetNumber("kind", value); }
    int GetCellId() override { return FNode.Number("cell"); }
    void SetCellId(int value) override { FNode.SetNumber("cell", value); }
    String GetAccountTypeCode() override { return FNode.Get("type"); }
    void SetAccountTypeCode(const String& value) override { FNode.Set("type", value); }
    TSecType GetSecType() override { return static_cast<TSecType>(FNode.Number("secType")); }
    void SetSecType(TSecType value) override { FNode.SetNumber("secType", value); }
    String GetAccount() override { return FNode.Get("account"); }
    void SetAccount(const String& value) override { FNode.Set("account", value); }
    String GetPassword() override { return FNode.Get("password"); }
    void SetPassword(const String& value) override { FNode.Set("password", value); }
    String GetCommPassword() override { return FNode.Get("commPassword"); }
    void SetCommPassword(const String& value) override { FNode.Set("commPassword", value); }
    String GetHQHome() override { return FNode.Get("hqHome"); }
    void SetHQHome(const String& value) override { FNode.Set("hqHome", value); }
};

class TSavedAccountList : public TNodeObject<ISavedAccountList> {
public:
    TSavedAccountList(TParamNode list, TParamNode lastLogins)
        : TNodeObject(std::move(list)), FLastLogins(std::move(lastLogins)) {}

    int GetCount() override { return FNode.Count(); }
    Intf<ISavedAccount> GetItem(int index) override { return ObjectFor<TSavedAccount>(FNode.Child(index)); }
    Intf<ISavedAccount> Find(int cellId, const String& accountTypeCode, const String& account) override {
        return ObjectFor<TSavedAccount>(
            FNode.Find({{"cell", IntToStr(cellId)}, {"type", accountTypeCode}, {"account", account}}));
    }
    Intf<ISavedAccount> Add() override { return ObjectFor<TSavedAccount>(FNode.AddItem()); }
    void Clear() override { FNode.Clear(); }
    TBusinessKind GetBusinessKind() override { return static_cast<TBusinessKind>(FLastLogins.Number("kind")); }

private:
    TParamNode FLastLogins;
};

class TLastLoginList : public TNodeObject<ILastLoginList> {
public:
    using TNodeObject::TNodeObject;

    void SetBusinessKind(TBusinessKind kind) override { FNode.SetNumber("kind", kind); }
    Intf<ISavedAccount> Find(TBusinessKind kind) override {
        return ObjectFor<TSavedAccount>(FNode.Find({{"kind", IntToStr(kind)}}));
    }
    Intf<ISavedAccount> Add() override { return ObjectFor<TSavedAccount>(FNode.AddItem()); }
};

class TCertAccount : public TEntry<ICertAccount> {
public:
    using TEntry::TEntry;

    String GetAccountTypeCode() override { return FNode.Get("type"); }
    void SetAccountTypeCode(const String& value) override { FNode.Set("type", value); }
    String GetAccount() override { return FNode.Get("account"); }
    void SetAccount(const String& value) override { FNode.Set("account", value); }
    String GetCertFile() override { return FNode.Get("certFile"); }
    void SetCertFile(const String& value) override { FNode.Set("certFile", value); }
    String GetFundAccount() override { return FNode.Get("fundAccount"); }
    void SetFundAccount(const String& value) override { FNode.Set("fundAccount", value); }
    String GetKind() override { return FNode.Get("kind"); }
    void SetKind(const String& value) override { FNode.Set("kind", value); }
};

class TCertAccountList : public TNodeObject<ICertAccountList> {
public:
    using TNodeObject::TNodeObject;

    int GetCount() override { return FNode.Count(); }
    Intf<ICertAccount> GetItem(int index) override { return ObjectFor<TCertAccount>(FNode.Child(index)); }
    Intf<ICertAccount> Find(const String& accountTypeCode, const String& account, const String& kind) override {
        return ObjectFor<TCertAccount>(FNode.Find({{"type", accountTypeCode}, {"account", account}, {"kind", kind}}));
    }
    Intf<ICertAccount> Add() override { return ObjectFor<TCertAccount>(FNode.AddItem()); }
};

class TNamedAccount : public TEntry<INamedAccount> {
public:
    using TEntry::TEntry;

    String GetName() override { return FNode.Get("name"); }
    void SetName(const String& value) override { FNode.Set("name", value); }
    String GetPassword() override { return FNode.Get("password"); }
    void SetPassword(const String& value) override { FNode.Set("password", value); }
    String GetText() override { return FNode.Get("text"); }
    void SetText(const String& value) override { FNode.Set("text", value); }
    String GetCheck() override { return FNode.Get("check"); }
    void SetCheck(const String& value) override { FNode.Set("check", value); }
};

class TNamedAccountList : public TNodeObject<INamedAccountList> {
public:
    using TNodeObject::TNodeObject;

    int GetCount() override { return FNode.Count(); }
    Intf<INamedAccount> GetItem(int index) override { return ObjectFor<TNamedAccount>(FNode.Child(index)); }
    Intf<INamedAccount> Find(const String& name) override {
        return ObjectFor<TNamedAccount>(FNode.Find({{"name", name}}));
    }
    Intf<INamedAccount> Add() override { return ObjectFor<TNamedAccount>(FNode.AddItem()); }
    void Clear() override { FNode.Clear(); }
    String GetLastUsed() override { return FNode.Get("lastUsed"); }
    void SetLastUsed(const String& value) override { FNode.Set("lastUsed", value); }
};

}  // namespace

Intf<ISavedAccountList> SavedAccountsIn(const TParamNode& list, const TParamNode& lastLogins) {
    return MakeIntf<TSavedAccountList>(list, lastLogins);
}

Intf<ILastLoginList> LastLoginsIn(const TParamNode& list) { return MakeIntf<TLastLoginList>(list); }

Intf<ICertAccountList> CertAccountsIn(const TParamNode& list) { return MakeIntf<TCertAccountList>(list); }

Intf<INamedAccountList> NamedAccountsIn(const TParamNode& list) { return MakeIntf<TNamedAccountList>(list); }

}  // namespace host
