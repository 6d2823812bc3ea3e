// The accounts that the parameter library remembers between logins. Passwords are in their AES-ECB form.
#pragma once

#include "frame/intf/uGlobalConst.h"
#include "frame/intf/uXMLIntf.h"

struct ISavedAccount : INodeData {
    INTERFACE_ID(INodeData, "3a7d0234-e19a-4d6d-ad06-98dee530ab10");

    virtual TBusinessKind GetBusinessKind() = 0;
    virtual void SetBusinessKind(TBusinessKind value) = 0;
    virtual int GetCellId() = 0;
    virtual void SetCellId(int value) = 0;
    virtual String GetAccountTypeCode() = 0;
    virtual void SetAccountTypeCode(const String& value) = 0;
    virtual TSecType GetSecType() = 0;
    virtual void SetSecType(TSecType value) = 0;
    virtual String GetAccount() = 0;
    virtual void SetAccount(const String& value) = 0;
    virtual String GetPassword() = 0;
    virtual void SetPassword(const String& value) = 0;
    virtual String GetCommPassword() = 0;
    virtual void SetCommPassword(const String& value) = 0;
    virtual String GetHQHome() = 0;
    virtual void SetHQHome(const String& value) = 0;
};

struct ISavedAccountList : IUnknown {
    INTERFACE_ID(IUnknown, "cc7c4acc-79f8-4ee9-a5be-8eb037473779");

    virtual int GetCount() = 0;
    virtual Intf<ISavedAccount> GetItem(int index) = 0;
    virtual Intf<ISavedAccount> Find(int cellId, const String& accountTypeCode, const String& account) = 0;
    virtual Intf<ISavedAccount> Add() = 0;
    virtual void Clear() = 0;
    virtual TBusinessKind GetBusinessKind() = 0;  // of the last saved login
};

// The last login of each business kind.
struct ILastLoginList : IUnknown {
    INTERFACE_ID(IUnknown, "6a864f2f-352a-49b7-a13f-a623ae803453");

    virtual void SetBusinessKind(TBusinessKind kind) = 0;  // records the kind of the last saved login
    virtual Intf<ISavedAccount> Find(TBusinessKind kind) = 0;
    virtual Intf<ISavedAccount> Add() = 0;
};

inline constexpr char kFileCertKind[] = "0";
inline constexpr char kUsbCertKind[] = "1";

// Which certificate belongs to a login account.
struct ICertAccount : INodeData {
    INTERFACE_ID(INodeData, "c6d592f9-1345-4312-9064-18d42d520762");

    virtual String GetAccountTypeCode() = 0;
    virtual void SetAccountTypeCode(const String& value) = 0;
    virtual String GetAccount() = 0;
    virtual void SetAccount(const String& value) = 0;
    virtual String GetCertFile() = 0;  // for a USB key, the certificate's identifier
    virtual void SetCertFile(const String& value) = 0;
    virtual String GetFundAccount() = 0;
    virtual void SetFundAccount(const String& value) = 0;
    virtual String GetKind() = 0;  // kFileCertKind or kUsbCertKind
    virtual void SetKind(const String& value) = 0;
};

struct ICertAccountList : IUnknown {
    INTERFACE_ID(IUnknown, "d7bf3ef5-58b8-45d0-812b-a6906f3aa0d8");

    virtual int GetCount() = 0;
    virtual Intf<ICertAccount> GetItem(int index) = 0;
    virtual Intf<ICertAccount> Find(const String& accountTypeCode, const String& account, const String& kind) = 0;
    virtual Intf<ICertAccount> Add() = 0;
};

// A member account with its password, the links of a member account with their check value, or a hall account.
struct INamedAccount : INodeData {
    INTERFACE_ID(INodeData, "45d325e2-df03-453b-ae45-8badd3f23d2f");

    virtual String GetName() = 0;
    virtual void SetName(const String& value) = 0;
    virtual String GetPassword() = 0;
    virtual void SetPassword(const String& value) = 0;
    virtual String GetText() = 0;
    virtual void SetText(const String& value) = 0;
    virtual String GetCheck() = 0;
    virtual void SetCheck(const String& value) = 0;
};

struct INamedAccountList : IUnknown {
    INTERFACE_ID(IUnknown, "64f262c4-11a1-477f-8c2b-bd7deec53bee");

    virtual int GetCount() = 0;
    virtual Intf<INamedAccount> GetItem(int index) = 0;
    virtual Intf<INamedAccount> Find(const String& name) = 0;
    virtual Intf<INamedAccount> Add() = 0;
    virtual void Clear() = 0;
    virtual String GetLastUsed() = 0;
    virtual void SetLastUsed(const String& value) = 0;
};
