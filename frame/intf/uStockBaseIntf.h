// The numbered business requests that the core-object library carries to the trading servers.
#pragma once

#include "frame/intf/uAccountIntf.h"
#include "frame/intf/uDataIntf.h"

inline constexpr int kWaitForAnswer = -1;

// The base of every request. Values travel beside the request's fields and beside the answer's records.
struct IBizItem : IUnknown {
    INTERFACE_ID(IUnknown, "19073194-2885-4d6a-bdf5-ddd70a3ecf4e");

    virtual String GetErrorText() = 0;
    virtual int GetErrorNo() = 0;
    virtual String GetValue(const String& name) = 0;
    virtual void SetValue(const String& name, const String& value) = 0;
    virtual void Reset() = 0;
    virtual String GetLongValue(const String& name) = 0;
    virtual void SetLongValue(const String& name, const String& text) = 0;
    virtual bool TryGetLongValue(const String& name, String& text) = 0;
    virtual bool Execute(int timeout) = 0;  // false when no answer arrived
    // The account whose connection carries the request. Without one it is the current account.
    virtual void SetAccount(const Intf<IAccount>& account) = 0;
};

struct IBizRequest : IBizItem {
    INTERFACE_ID(IBizItem, "87765373-8dab-4b44-8fe4-ae00af5330f5");

    virtual String GetField(const String& name) = 0;
    virtual void SetField(const String& name, const String& value) = 0;
    virtual void SetParam1(const String& value) = 0;
    virtual void SetParam2(const String& value) = 0;
    virtual void SetNewPassword(const String& cipher) = 0;
    virtual void SetOldPassword(const String& cipher) = 0;
    virtual void SetQueryMode(int value) = 0;
    virtual void SetDocData(const String& value) = 0;
    virtual void SetDocDataUTF8(const String& value) = 0;
    virtual Intf<IDataList> GetResult() = 0;
};

struct ITradeLoginRequest : IBizItem {
    INTERFACE_ID(IBizItem, "ce7eb8fb-b193-4583-846f-faf0964b3e91");

    virtual String GetField(const String& name) = 0;
    virtual void SetField(const String& name, const String& value) = 0;
    // Four operations that only the host calls.
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual void SetBranchNo(const String& value) = 0;
    virtual void SetInputContent(const String& value) = 0;
    virtual void SetContentType(const String& value) = 0;
    virtual void SetAccountContent(const String& value) = 0;
    virtual void SetPassword(const String& cipher) = 0;
    virtual void SetSecondPassword(const String& cipher) = 0;
    virtual Intf<IDataList> GetResult() = 0;
};

struct ICertRequest : IBizItem {
    INTERFACE_ID(IBizItem, "7714fe99-4030-42a1-9e02-2ad951d10bc7");

    virtual void SetField(const String& name, const String& value) = 0;
    virtual void SetOperation(const String& value) = 0;
    virtual void SetDate(const String& value) = 0;
    virtual void SetTime(const String& value) = 0;
    virtual Intf<IDataList> GetResult() = 0;
};

struct IListRequest : IBizItem {
    INTERFACE_ID(IBizItem, "08d46c96-0ef3-430b-9b70-e49ee9e741ae");

    virtual void SetField(const String& name, const String& value) = 0;
    virtual Intf<IDataList> GetResult() = 0;
};

struct IVersionRequest : IBizItem {
    INTERFACE_ID(IBizItem, "809d5f35-0186-45fb-b58c-638621a5d7af");

    virtual void SetFlag(int value) = 0;
    virtual void SetConnection(const Intf<IAsyncTCPClient>& value) = 0;
    virtual String GetUpgradeText() = 0;
    virtual uint8_t GetUpgradeFlag() = 0;
    virtual int GetSiteValue(int selector) = 0;
};

// Asks and answers with values alone.
struct ITokenRequest : IBizItem {
    INTERFACE_ID(IBizItem, "e1cc7bda-85e2-4a7c-af46-2d994af33bc2");
};

struct IUserConfigRequest : IBizItem {
    INTERFACE_ID(IBizItem, "259953de-dd32-4011-8416-14fced54ff2c");

    virtual void SetConfigType(const String& value) = 0;
    virtual void SetConfigCrc(const String& value) = 0;
    virtual int GetResultCode() = 0;  // 0 when the server holds a record
    virtual String GetConfigCrc() = 0;
    virtual String GetConfigContent() = 0;
};

struct IAgreementRequest : IBizItem {
    INTERFACE_ID(IBizItem, "a83048f3-3c98-4e20-8649-388fb3f4b85e");

    virtual void SetAgreementType(const String& value) = 0;
    virtual void SetAgreementCrc(const String& value) = 0;
};

struct IConfigFileRequest : IBizItem {
    INTERFACE_ID(IBizItem, "d2e7e87b-5eb8-49b1-b3e2-2d77b19cc663");

    virtual void SetMode(const String& value) = 0;
    virtual void SetSubPath(const String& value) = 0;
    virtual bool HasAnswer() = 0;

    // The list of files. Rows count from 1.
    virtual void SetFileCount(const String& value) = 0;
    virtual void SetFileTable(const String& value) = 0;
    virtual int GetRowCount() = 0;
    virtual String GetRowUpdateName(int row) = 0;
    virtual String GetRowUpdatePath(int row) = 0;
    virtual String GetRowFileName(int row) = 0;
    virtual int GetRowUpdateSize(int row) = 0;
    virtual String GetRowUpdateInfo(int row) = 0;
    virtual String GetRowUpdateCrc32(int row) = 0;
    virtual uint8_t GetRowNeedUpdate(int row) = 0;

    // One chunk of a file.
    virtual void SetFileName(const String& value) = 0;
    virtual void SetFileCrc32(const String& value) = 0;
    virtual void SetOffset(const String& value) = 0;
    virtual String GetEndFlag() = 0;
    virtual String GetDataOffset() = 0;
    virtual String GetData() = 0;
    virtual int GetDataLength() = 0;
};
