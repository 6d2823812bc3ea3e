// The business container: the host's hidden main window, and the services that it hands out.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "frame/intf/uBizContnrIntf.h"
#include "frame/intf/uFormIntf.h"

namespace host {

// What the container answers, open to be preset, and what it was handed. Notify is a "notify" event whose subject is
// the code; every other operation that does something is a "call" event under its own name.
class TContainer {
public:
    TContainer();  // on the user-interface thread
    ~TContainer();

    TForm& Form() { return *FForm; }  // implements IBizContnr and the four services

    void AddNotification(int code, const String& data);
    TStringArray Notifications(int code) const;  // the data of each, byte for byte
    void ForgetNotifications();                  // so that a long run keeps no record of them

    Intf<IAsyncTCPClient> CurrentLogin() const;  // the connection that CancelLoginConnect closes
    void SetCurrentLogin(const Intf<IAsyncTCPClient>& connection);

    // Sends trading accounts to whoever registered for scHallAccounts. False when nobody has.
    bool DeliverHallAccounts(const std::vector<TOpenIdAccount>& accounts, bool isDefault);

    bool ServerListAvailable = true;
    bool AppFormMode = false;
    bool FileVerChecked = false;
    String TradeRunParam;
    String UpdateMark = "0123456789ABCDEF0123456789ABCDEF";
    String AutoLoginAccount;              // empty for no automatic login
    String AutoLoginPassword;             // plain
    std::map<String, String> TrialUsers;  // passwords by account, first from Broker.xml
    std::map<String, String> HallUsers;   // passwords by account

    HWND LoginWindow = nullptr;
    std::vector<TLoginResult> LoginInfos;  // from SendLoginInfo and SetLoginInfo
    HWND LoginInfoSender = nullptr;        // the window of the last SendLoginInfo
    std::map<int, THallAccountCallback> Callbacks;
    std::function<void()> OnLoginFormReady;
    std::function<void()> OnCheckTrialUser;  // run once, at the next check of a trial user

private:
    mutable std::mutex FLock;
    std::vector<std::pair<int, String>> FNotifications;
    Intf<IAsyncTCPClient> FCurrentLogin;
    std::unique_ptr<TForm> FForm;
};

TContainer& Container();

}  // namespace host
