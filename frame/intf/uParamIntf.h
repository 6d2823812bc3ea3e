// The parameter library's login cells and their settings. Any object or entry that it hands out may be missing.
#pragma once

#include "frame/intf/uGlobalConst.h"
#include "frame/intf/uSavedAccountIntf.h"
#include "frame/intf/uServerIntf.h"
#include "frame/intf/uXMLIntf.h"

// An entry of a list-valued setting. Further attributes are read by name.
struct IConfigItem : IXMLPropAccess {
    INTERFACE_ID(IXMLPropAccess, "b5b3645f-f7c5-44e2-9798-491cfe6a56fb");

    virtual String GetCode() = 0;       // what the entry is looked up by
    virtual String GetText() = 0;       // what the user sees
    virtual String GetItemValue() = 0;  // what the code stands for: an input content, an entrust way, a version

    // The input rule of a security type or a password kind.
    virtual String GetAllowedChars() = 0;
    virtual int GetMinLength() = 0;
    virtual int GetMaxLength() = 0;
};

// A list-valued setting. Codes are compared without regard to case.
struct INVConfigList : IUnknown {
    INTERFACE_ID(IUnknown, "5a075f05-e70e-4018-965e-5876255dcf57");

    virtual int GetCount() = 0;
    virtual Intf<IConfigItem> GetItem(int index) = 0;
    virtual Intf<IConfigItem> Find(const String& code) = 0;
    virtual String ValueOf(const String& code) = 0;  // empty when there is no such entry
    virtual String CodeOf(const String& value) = 0;  // of the first entry with that value
    virtual void SetValueOf(const String& code, const String& value) = 0;
};

// Texts and buttons of the risk prompts. Buttons are captions separated by "||".
struct IRiskConfig : IUnknown {
    INTERFACE_ID(IUnknown, "f21cc7fb-0645-455f-9e89-47a8390c0f53");

    virtual String GetButtons(int opFlag, bool forced) = 0;
    virtual int GetAssessmentFuncNo() = 0;
    virtual String GetNoticeWindow() = 0;  // two times of day, separated by "|"
    virtual String GetNoticeText(const String& validFlag) = 0;
    virtual String GetNoticeButtons(const String& validFlag) = 0;
};

// The settings of one login cell, or of the system. Changes are kept in memory until SaveParams.
struct IAccountParam : IUnknown {
    INTERFACE_ID(IUnknown, "26a5f9c1-5878-4d4e-a628-8e4365c00cb5");

    virtual String GetParamValue(const String& key) = 0;  // empty when absent
    virtual void SetParamValue(const String& key, const String& value) = 0;
    virtual Intf<INVConfigList> GetParamList(const String& key) = 0;
    virtual Intf<INVConfigList> GetAccountTypeList() = 0;  // values are input contents
    virtual Intf<INVConfigList> GetSecTypeList() = 0;      // codes are TSecType numbers, values entrust ways
    virtual Intf<INVConfigList> GetEntrustWays() = 0;
    virtual Intf<INVConfigList> GetContentTypes() = 0;  // by account type code
    virtual Intf<ISavedAccountList> GetSavedAccounts() = 0;
    virtual Intf<ILastLoginList> GetLastLoginList() = 0;
    virtual Intf<ICertAccountList> GetCertAccountList() = 0;
    virtual Intf<INamedAccountList> GetMemberAccountList() = 0;
    virtual Intf<INamedAccountList> GetMemberLinkList() = 0;
    virtual int GetCellId() = 0;
    virtual void SetCellId(int value) = 0;
    virtual TBusinessKind GetBusinessKind() = 0;
    virtual void SaveParams() = 0;
    virtual void SaveParamValue(const String& key, const String& value) = 0;

    // Inputs of the login windows.
    virtual Intf<INamedAccountList> GetHallAccountList() = 0;
    virtual Intf<INVConfigList> GetPasswordRules() = 0;
    virtual String GetDefaultBranchNo() = 0;
    virtual String GetDefaultServerId() = 0;
    virtual bool GetRememberAccount() = 0;
    virtual void SetRememberAccount(bool value) = 0;
    virtual String GetSoftKeyboardParam() = 0;  // the characters that a password may hold; empty for any
    virtual int GetPasswordMaxLen() = 0;
    virtual String GetSkinName() = 0;

    // Servers.
    virtual Intf<IServerList> GetTradeServers() = 0;
    virtual Intf<IServerList> GetGuomiServers() = 0;
    virtual Intf<IServerList> GetZBServers() = 0;
    virtual Intf<IServerList> GetAuthServers() = 0;
    virtual Intf<ISiteListHolder> GetRedirectSites() = 0;
    virtual Intf<IConnectOptions> GetConnectOptions() = 0;

    // After the login.
    virtual void AfterTradeLogin() = 0;
    virtual String GetPersonalConfig() = 0;
    virtual void SetPersonalConfig(const String& value) = 0;
    virtual void SetPersonalConfigCrc(const String& value) = 0;
    virtual Intf<IRiskConfig> GetRiskConfig() = 0;
    virtual String GetRiskConfirmPage() = 0;
    // Codes are field names, texts their captions and values the organ property that a rule is for.
    virtual Intf<INVConfigList> GetCorpInfoRules() = 0;
};

struct IAccountParamList : IUnknown {
    INTERFACE_ID(IUnknown, "8ae42ca1-b172-4a45-b3fb-e6eba61f146e");

    virtual Intf<IAccountParam> Find(const String& name) = 0;
};

// A configured login target. Attributes: "name", "Visible", "IsLogined", "id", "linkid", "linkid1".
struct ICell : IXMLPropAccess {
    INTERFACE_ID(IXMLPropAccess, "fb31a9be-711b-4502-90f1-57f772e2fc67");

    virtual int GetCellId() = 0;
    virtual TBusinessKind GetBusinessKind() = 0;
};

struct ICellList : IUnknown {
    INTERFACE_ID(IUnknown, "681b42f7-b89d-4cc3-9217-1ff2fcd581af");

    virtual int GetCount() = 0;
    virtual Intf<ICell> GetItem(int index) = 0;
    virtual Intf<ICell> Find(int cellId) = 0;
};
