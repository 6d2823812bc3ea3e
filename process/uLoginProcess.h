// The engine of every login: the roads of ILoginProcess, each a fixed order of steps.
#pragma once

#include <functional>

#include "process/uLoginState.h"

class TLoginProcess final : public TLoginState {
public:
    bool Login() override;
    bool LoginInBackground() override;
    bool CheckAccount() override;
    bool GetFundAccount() override;
    bool LoginTrialUser() override;
    bool ConnectAndCheckUpdate() override;
    bool LoginLinkedAccount(String& errorText) override;
    bool AuthLogin() override;

    // Roads that connect for one errand and close the connection again.
    void GetTokenChallengeCode(String& code) override;
    void SyncDynamicPassword(const String& prompt) override;
    void RequestSmsPassword() override;
    void ManageMachineCode() override;

    // Single requests on the connection that is open.
    bool SendTradeLogin() override;
    bool SendPreLoginRequest() override;
    bool QueryClientRights(const String& status, const String& rightsIndex, const String& rightName,
                           bool showErrors) override;
    bool ChangeClientRights(const String& rightsIndex, const String& actionText, const String& rightName,
                            int itemId) override;
    bool CheckCertificate() override;
    bool BindCertificate() override;
    bool ActivateCertificate() override;
    bool StartServiceCheck(const String& branchNo, const String& fundAccount, const String& cookie) override;

    Intf<ILoginProcess> NewChildProcess() const override;

private:
    // A login in the background leaves out the steps that are there for a user at a window.
    enum class Presence { AtWindow, InBackground };

    bool RunLogin(Presence presence);
    void DropMobileCertificate();
    bool PrepareLogin(Presence presence);
    bool TradeLogin(Presence presence);
    bool RunDuties(Presence presence);
    bool CompleteLogin(Presence presence);

    bool CheckTokenIfAny();
    bool SaveIfNew();
    bool CheckTrialUser();
    void SwitchToFundAccount();
    void NotifyNewLogin();
    void NotifyLoginInfo();
    void RunErrand(const std::function<void()>& errand);
};
