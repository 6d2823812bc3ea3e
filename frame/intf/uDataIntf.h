// The answers of business requests: lists of records, and plain name-value lists.
#pragma once

#include "runtime/base/uDateTime.h"
#include "runtime/base/uInterface.h"
#include "runtime/base/uString.h"

struct INVList : IUnknown {
    INTERFACE_ID(IUnknown, "d567d903-d505-47f9-90d6-67de2896b4cc");

    virtual String GetValue(const String& name) = 0;
    virtual void SetValue(const String& name, const String& value) = 0;
    virtual void Clear() = 0;
};

struct IDataItem : IUnknown {
    INTERFACE_ID(IUnknown, "44fb79d4-9fe4-4b3f-a96e-ca8679df52c1");

    virtual String GetValue(const String& fieldName) = 0;
    virtual void SetValue(const String& fieldName, const String& value) = 0;
};

struct IDataList : IUnknown {
    INTERFACE_ID(IUnknown, "164786e9-14c2-44f0-85b6-a9afa9573a1f");

    virtual int GetCount() = 0;
    virtual bool HasRecords() = 0;
    virtual bool GetErrorInfo(String& text) = 0;  // true when the answer carries an error
    virtual Intf<IDataItem> GetItem(int index) = 0;
};

// A record with typed getters for the fields whose names differ between trading systems.
struct IStockItem : IDataItem {
    INTERFACE_ID(IDataItem, "1ed42f68-a611-4351-88a4-20265562edd8");

    virtual String GetErrorNo() = 0;
    virtual String GetFundAccount() = 0;
    virtual String GetClientName() = 0;
    virtual String GetLoginAttrA() = 0;
    virtual String GetLoginAttrB() = 0;
    virtual String GetBranchNo() = 0;
    virtual String GetUserCode() = 0;
    virtual String GetSessionNo() = 0;
    virtual String GetKHBranch() = 0;
    virtual String GetUserParam1() = 0;
    virtual String GetUserParam2() = 0;
    virtual String GetUserParam3() = 0;
    virtual String GetLoginAttrC() = 0;
    virtual String GetLoginAttrD() = 0;
    virtual String GetLoginAttrE() = 0;
    virtual String GetClientId() = 0;
    virtual String GetIdKind() = 0;
    virtual String GetMobileTelephone() = 0;
    virtual String GetExchangeType() = 0;
    virtual String GetStockAccount() = 0;
    virtual String GetStockCode() = 0;
    virtual String GetStockName() = 0;
    virtual String GetDate() = 0;
};

// A list of records that can be changed.
struct IStockList : IDataList {
    INTERFACE_ID(IDataList, "abadcacb-eb4a-42a7-8546-a24f5b7eba5b");

    virtual Intf<IDataItem> Add() = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
};

struct IServerTime : IUnknown {
    INTERFACE_ID(IUnknown, "f7b66d01-6835-4b09-8d0f-6f4d84d51201");

    virtual TDateTime Now() = 0;
};
