#include "host/libs/uParams.h"

#include "host/libs/uExport.h"
#include "host/libs/uParamStore.h"
#include "host/libs/uSavedAccounts.h"
#include "host/libs/uServerLists.h"
#include "host/libs/uSession.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

constexpr int kDefaultPasswordMaxLen = 16;
constexpr int kDefaultInputMaxLength = 32;

class TConfigItem : public TPropObject<IConfigItem> {
public:
    using TPropObject::TPropObject;

    String GetCode() override { return FNode.Get("code"); }
    String GetText() override { return FNode.Get("text"); }
    String GetItemValue() override { return FNode.Get("value"); }
    String GetAllowedChars() override { return FNode.Get("allowedChars"); }
    int GetMinLength() override { return FNode.Number("minLength"); }
    int GetMaxLength() override { return FNode.Number("maxLength", kDefaultInputMaxLength); }
};

class TConfigList : public TNodeObject<INVConfigList> {
public:
    using TNodeObject::TNodeObject;

    int GetCount() override { return FNode.Count(); }
    Intf<IConfigItem> GetItem(int index) override { return ObjectFor<TConfigItem>(FNode.Child(index)); }
    Intf<IConfigItem> Find(const String& code) override { return ObjectFor<TConfigItem>(Entry(code)); }
    String ValueOf(const String& code) override { return Entry(code).Get("value"); }
    String CodeOf(const String& value) override { return FNode.Find({{"value", value}}).Get("code"); }
    void SetValueOf(const String& code, const String& value) override {
        if (!Entry(code)) FNode.AddItem().Set("code", code);
        Entry(code).Set("value", value);
    }

private:
    TParamNode Entry(const String& code) const { return FNode.Find({{"code", code}}, Case::Ignore); }
};

class TRiskConfig : public TNodeObject<IRiskConfig> {
public:
    using TNodeObject::TNodeObject;

    String GetButtons(int opFlag, bool forced) override {
        return FNode.Find({{"opFlag", IntToStr(opFlag)}}).Get(forced ? "forcedButtons" : "buttons");
    }
    int GetAssessmentFuncNo() override { return FNode.Number("assessmentFuncNo"); }
    String GetNoticeWindow() override { return FNode.Get("noticeWindow"); }
    String GetNoticeText(const String& validFlag) override { return Notice(validFlag).Get("text"); }
    String GetNoticeButtons(const String& validFlag) override { return Notice(validFlag).Get("buttons"); }

private:
    TParamNode Notice(const String& validFlag) const {
        return validFlag.IsEmpty() ? TParamNode() : FNode.Find({{"validFlag", validFlag}});
    }
};

class TAccountParam : public TInterfacedObject<IAccountParam> {
public:
    explicit TAccountParam(int cellId) : FCellId(cellId) {}

    String GetParamValue(const String& key) override { return ParamStore().Value(FCellId, key); }
    void SetParamValue(const String& key, const String& value) override { ParamStore().SetValue(key, value); }
    void SaveParams() override { ParamStore().Save(); }
    void SaveParamValue(const String& key, const String& value) override {
        SetParamValue(key, value);
        SaveParams();
    }

    int GetCellId() override { return FCellId; }
    void SetCellId(int value) override {
        if (FCellId.exchange(value) != value) FRedirectSites = nullptr;
    }
    TBusinessKind GetBusinessKind() override {
        return BusinessKindOf(FCellId == kNoCellId ? ParamStore().Cells().Child(0) : ParamStore().Cell(FCellId));
    }

    Intf<INVConfigList> GetParamList(const String& key) override { return MakeIntf<TConfigList>(List(key)); }
    Intf<INVConfigList> GetAccountTypeList() override { return GetParamList("AccountTypes"); }
    Intf<INVConfigList> GetSecTypeList() override { return GetParamList("SecTypes"); }
    Intf<INVConfigList> GetEntrustWays() override { return GetParamList("EntrustWays"); }
    Intf<INVConfigList> GetContentTypes() override { return GetParamList("ContentTypes"); }
    Intf<INVConfigList> GetPasswordRules() override { return GetParamList("PasswordRules"); }
    Intf<INVConfigList> GetCorpInfoRules() override { return GetParamList("CorpInfoRules"); }
    Intf<IRiskConfig> GetRiskConfig() override { return MakeIntf<TRiskConfig>(List("RiskConfig")); }

    Intf<ISavedAccountList> GetSavedAccounts() override {
        return SavedAccountsIn(UserList("SavedAccounts"), UserList("LastLogins"));
    }
    Intf<ILastLoginList> GetLastLoginList() override { return LastLoginsIn(UserList("LastLogins")); }
    Intf<ICertAccountList> GetCertAccountList() override { return CertAccountsIn(UserList("CertAccounts")); }
    Intf<INamedAccountList> GetMemberAccountList() override { return NamedAccountsIn(UserList("MemberAccounts")); }
    Intf<INamedAccountList> GetMemberLinkList() override { return NamedAccountsIn(UserList("MemberLinks")); }
    Intf<INamedAccountList> GetHallAccountList() override { return NamedAccountsIn(UserList("HallAccounts")); }

    String GetDefaultBranchNo() override { return GetParamValue("DefaultBranchNo"); }
    String GetDefaultServerId() override { return GetParamValue("DefaultServerId"); }
    bool GetRememberAccount() override { return GetParamValue("RememberAccount") == "1"; }
    void SetRememberAccount(bool value) override { SetParamValue("RememberAccount", BoolFlagText[value]); }
    String GetSoftKeyboardParam() override { return GetParamValue("PasswordChars"); }
    int GetPasswordMaxLen() override { return StrToIntDef(GetParamValue("PasswordMaxLen"), kDefaultPasswordMaxLen); }
    String GetSkinName() override { return GetParamValue("SkinName"); }
    String GetPersonalConfig() override { return GetParamValue("PersonalConfig"); }
    void SetPersonalConfig(const String& value) override { SetParamValue("PersonalConfig", value); }
    void SetPersonalConfigCrc(const String& value) override { SetParamValue("PersonalConfigCrc", value); }
    String GetRiskConfirmPage() override { return GetParamValue("RiskConfirmPage"); }
    void AfterTradeLogin() override { RecordCall("AfterTradeLogin"); }

    Intf<IServerList> GetTradeServers() override { return ServersIn(List("TradeServers"), Options()); }
    Intf<IServerList> GetGuomiServers() override { return ServersIn(List("GuomiServers"), Options()); }
    Intf<IServerList> GetZBServers() override { return ServersIn(List("ZBServers"), Options()); }
    Intf<IServerList> GetAuthServers() override { return ServersIn(List("AuthServers"), Options()); }
    Intf<IConnectOptions> GetConnectOptions() override { return ConnectOptionsIn(Options()); }
    Intf<ISiteListHolder> GetRedirectSites() override {
        if (!FRedirectSites) FRedirectSites = NewRedirectSites(Options());
        return FRedirectSites;
    }

private:
    TParamNode List(const String& key) const { return ParamStore().List(FCellId, key); }
    TParamNode Options() const { return List("ConnectOptions"); }
    static TParamNode UserList(const String& key) { return ParamStore().UserList(key); }

    std::atomic<int> FCellId;
    Intf<ISiteListHolder> FRedirectSites;  // of this cell
};

struct TSystemParam {
    Intf<IAccountParam> Param = MakeIntf<TAccountParam>(kSystemCellId);
};

class TAccountParamList : public TInterfacedObject<IAccountParamList> {
public:
    Intf<IAccountParam> Find(const String& name) override {
        return SameText(name, "SystemParam") ? SystemParam() : nullptr;
    }
};

class TCell : public TPropObject<ICell> {
public:
    using TPropObject::TPropObject;

    int GetCellId() override { return FNode.Number("id"); }
    TBusinessKind GetBusinessKind() override { return BusinessKindOf(FNode); }
};

class TCellList : public TInterfacedObject<ICellList> {
public:
    int GetCount() override { return ParamStore().Cells().Count(); }
    Intf<ICell> GetItem(int index) override { return ObjectFor<TCell>(ParamStore().Cells().Child(index)); }
    Intf<ICell> Find(int cellId) override { return ObjectFor<TCell>(ParamStore().Cell(cellId)); }
};

void WINAPI AccountList(Intf<IAccountParamList>& list) { list = MakeIntf<TAccountParamList>(); }
HOST_EXPORT("AccountList", AccountList);

void WINAPI CellList(Intf<ICellList>& list) { list = MakeIntf<TCellList>(); }
HOST_EXPORT("CellList", CellList);

}  // namespace

String ParamFolder() { return AppFolder() + "Params\\"; }

void LoadParams() { ParamStore(); }

Intf<IAccountParam> NewAccountParam() { return MakeIntf<TAccountParam>(kNoCellId); }

Intf<IAccountParam> SystemParam() { return Session<TSystemParam>().Param; }

void OverrideSetting(const String& key, const String& value, int cellId) {
    ParamStore().OverrideValue(key, value, cellId);
}

void OverrideList(const String& key, const String& xmlText) {
    const String list = xmlText.Trimmed().StartsWith("<List") ? xmlText : "<List>" + xmlText + "</List>";
    ParamStore().OverrideList(key, TParamNode::CopyOf(TXmlNode::Parse(ToUtf8(list), key)));
}

}  // namespace host
