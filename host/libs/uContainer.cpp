#include "host/libs/uContainer.h"

#include "frame/intf/uFunctionNumbers.h"
#include "frame/intf/uHostExports.h"
#include "host/libs/uBrokerFile.h"
#include "host/libs/uCiphers.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"
#include "host/libs/uSiteMng.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uApplication.h"

namespace host {
namespace {

bool Knows(const std::map<String, String>& passwords, const String& account, const String& password) {
    const auto entry = passwords.find(account);
    return entry != passwords.end() && entry->second == password;
}

const char* YesOrNo(bool value) { return value ? "yes" : "no"; }

class TfrmBizContnr
    : public TForm,
      public TInterfacedPersistent<IBizContnr, IHQInitInfoTrans, IServiceCheck, IQueryUserRight, IDoSiteMng> {
public:
    explicit TfrmBizContnr(TContainer& state) : FState(state) {
        SetName("frmBizContnr");
        SetCaption("网上交易");
    }

    // IBizContnr
    void ShowFunction(int funcRef, int mode) override {
        RecordCall("ShowFunction", {{"function", IntToStr(funcRef)}, {"mode", IntToStr(mode)}});
    }
    void OpenFunction(int funcId, int param) override {
        RecordCall("OpenFunction", {{"function", IntToStr(funcId)}, {"param", IntToStr(param)}});
    }
    void SetCurrentLogin(const Intf<IAsyncTCPClient>& connection) override {
        RecordCall("SetCurrentLogin", {{"connection", YesOrNo(connection.Get())}});
        FState.SetCurrentLogin(connection);
    }
    bool GetServerList(const String& branchNo, const String& account, const String&) override {
        RecordCall("GetServerList", {{"branchNo", branchNo}, {"account", account}});
        return FState.ServerListAvailable;
    }
    void CancelLoginWait() override { RecordCall("CancelLoginWait"); }
    void CancelLoginConnect() override {
        RecordCall("CancelLoginConnect");
        if (const auto connection = FState.CurrentLogin()) connection->Disconnect(0);
    }
    void ApplyTrialAccount(HWND owner) override { RecordCall("ApplyTrialAccount", {{"owner", YesOrNo(owner)}}); }
    bool CheckTrialUser(const String& account, const String& password) override {
        RecordCall("CheckTrialUser", {{"account", account}});
        Fire(std::exchange(FState.OnCheckTrialUser, nullptr));
        return Knows(FState.TrialUsers, account, password);
    }
    void Notify(int code, const String& data) override { FState.AddNotification(code, data); }
    bool IsAppFormMode() override { return FState.AppFormMode; }
    void MachineBind(bool first, bool second) override {
        RecordCall("MachineBind", {{"first", BoolFlagText[first]}, {"second", BoolFlagText[second]}});
    }
    void RefreshCommSettings() override { RecordCall("RefreshCommSettings"); }
    bool GetFileVerChecked() override { return FState.FileVerChecked; }
    void SetFileVerChecked(bool value) override { FState.FileVerChecked = value; }
    String GetTradeRunParam() override { return FState.TradeRunParam; }
    void NotifyAccountLogin(intptr_t, int state) override {
        RecordCall("NotifyAccountLogin", {{"state", IntToStr(state)}});
    }
    bool HasAutoLoginData() override { return !FState.AutoLoginAccount.IsEmpty(); }
    String GetAutoLoginAccount() override { return FState.AutoLoginAccount; }
    String GetAutoLoginPassword() override { return AutoLoginCipher()->Encrypt(FState.AutoLoginPassword); }
    void SetExceptDll(const String& value) override { RecordCall("SetExceptDll", {{"value", value}}); }
    String GetUpdateMark() override { return FState.UpdateMark; }
    void NotifyConnectFailed() override { RecordCall("NotifyConnectFailed"); }
    void LoginFormReady() override {
        RecordCall("LoginFormReady");
        Fire(FState.OnLoginFormReady);
    }

    // IHQInitInfoTrans
    void SendLoginInfo(HWND window, TLoginResult& record) override {
        FState.LoginInfoSender = window;
        TakeLoginInfo("SendLoginInfo", record);
    }
    void SetLoginInfo(TLoginResult& record) override { TakeLoginInfo("SetLoginInfo", record); }
    void SetLoginWindow(HWND window) override {
        RecordCall("SetLoginWindow");
        FState.LoginWindow = window;
    }
    void OpenHallRegister() override { RecordCall("OpenHallRegister"); }
    void OpenHallPasswordReset() override { RecordCall("OpenHallPasswordReset"); }
    void SetHQHome(int code) override { RecordCall("SetHQHome", {{"code", IntToStr(code)}}); }

    // IServiceCheck
    void RunCheck(const String& branchNo, const String& fundAccount, const String& cookie) override {
        RecordCall("RunCheck", {{"branchNo", branchNo}, {"account", fundAccount}, {"cookie", cookie}});
    }
    void Stop() override { RecordCall("StopServiceCheck"); }
    bool CheckHallAccount(const String& account, const String& password, String& errorText) override {
        RecordCall("CheckHallAccount", {{"account", account}});
        const bool known = Knows(FState.HallUsers, account, password);
        errorText = known ? "" : "用户名或密码错误";
        return known;
    }
    void RegisterCallback(int code, THallAccountCallback callback) override {
        RecordCall("RegisterCallback", {{"code", IntToStr(code)}, {"callback", YesOrNo(callback != nullptr)}});
        FState.Callbacks[code] = std::move(callback);
    }

    // IQueryUserRight
    void QueryRight(HWND, const String& clientId) override { RecordCall("QueryRight", {{"clientId", clientId}}); }

    // IDoSiteMng
    void Reserved1() override {}
    void ShowSiteManager() override {
        RecordCall("ShowSiteManager");
        NewSiteManager()->ShowModal();
    }

private:
    void TakeLoginInfo(const String& operation, const TLoginResult& record) {
        FState.LoginInfos.push_back(record);
        RecordCall(operation, {{"kind", IntToStr(int{record.InfoKind})}, {"account", FieldText(record.Account)}});
    }

    TContainer& FState;
};

// The records among the notifications hold cookies and tokens, so only plain texts are spelled out.
TFieldList Describe(int code, const String& data) {
    if (code == ncFirstEdUrl || code == ncSecondEdUrl || code == ncSiteName) return {{"text", data.CStr()}};
    return {{"bytes", IntToStr(data.Length())}};
}

HWND WINAPI DLLBizContnr(int) { return Container().Form().Handle(); }

HWND WINAPI LastActiveBizWHnd() { return DLLBizContnr(0); }

int WINAPI LoadBizContnr(int param) {
    RecordCall("LoadBizContnr", {{"param", IntToStr(param)}});
    return DLLBizContnr(0) ? 1 : 0;
}

template <class Service>
void WINAPI HandOut(Intf<Service>& service) {
    service = static_cast<TfrmBizContnr*>(&Container().Form());
}

// For the trading functions, which this host does not have.
void WINAPI HandOutNothing(Intf<IUnknown>& service) { service = nullptr; }

}  // namespace

TContainer::TContainer() : FForm(CreateForm<TfrmBizContnr>(*this)) {
    FForm->Handle();  // now, since a worker thread may be the first to ask for it
    Application().SetMainForm(FForm.get());
    for (const TBrokerElement& trial : TBrokerElement::Load().Children("TrialAccount")) {
        trial.Allow({"Number", "Password"});
        TrialUsers[trial.Required("Number")] = trial.Required("Password");
    }
}

TContainer::~TContainer() = default;

void TContainer::AddNotification(int code, const String& data) {
    {
        const std::lock_guard lock(FLock);
        FNotifications.emplace_back(code, data);
    }
    Transcript().Record({"notify", IntToStr(code), Describe(code, data)});
}

TStringArray TContainer::Notifications(int code) const {
    const std::lock_guard lock(FLock);
    TStringArray found;
    for (const auto& [itsCode, data] : FNotifications) {
        if (itsCode == code) found.push_back(data);
    }
    return found;
}

void TContainer::ForgetNotifications() {
    const std::lock_guard lock(FLock);
    FNotifications.clear();
}

Intf<IAsyncTCPClient> TContainer::CurrentLogin() const {
    const std::lock_guard lock(FLock);
    return FCurrentLogin;
}

void TContainer::SetCurrentLogin(const Intf<IAsyncTCPClient>& connection) {
    const std::lock_guard lock(FLock);
    FCurrentLogin = connection;
}

bool TContainer::DeliverHallAccounts(const std::vector<TOpenIdAccount>& accounts, bool isDefault) {
    const THallAccountCallback callback = Callbacks[scHallAccounts];
    if (!callback) return false;
    String stream;
    for (const TOpenIdAccount& account : accounts) stream += RecordBytes(account);
    callback(static_cast<int>(accounts.size()), stream, isDefault);
    return true;
}

TContainer& Container() { return Session<TContainer>(); }

HOST_EXPORT_API(DLLBizContnr);
HOST_EXPORT_API(LastActiveBizWHnd);
HOST_EXPORT_API(LoadBizContnr);
HOST_EXPORT("HQInitInfoTransIntf", &HandOut<IHQInitInfoTrans>);
HOST_EXPORT("QueryUserRight", &HandOut<IQueryUserRight>);
HOST_EXPORT("DoSiteMngIntf", &HandOut<IDoSiteMng>);
HOST_EXPORT("DoServiceCheckIntf", &HandOut<IServiceCheck>);
HOST_EXPORT("DoChangeCodesIntf", HandOutNothing);
HOST_EXPORT("OpenKeyboard", HandOutNothing);
HOST_EXPORT("RegArbIntf", HandOutNothing);
HOST_EXPORT("RegExtIntf", HandOutNothing);
HOST_EXPORT("RegIntf", HandOutNothing);
HOST_EXPORT("RegMaiDanIntf", HandOutNothing);
HOST_EXPORT("RegServiceIntf", HandOutNothing);
HOST_EXPORT("StrategyTradeIntf", HandOutNothing);

}  // namespace host
