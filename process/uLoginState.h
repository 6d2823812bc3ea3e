// What a login process knows: its properties, its flags and its account. Every step of a road is handed this.
#pragma once

#include <cstdint>

#include "frame/intf/uLoginPIntf.h"
#include "frame/services/uOptions.h"

// The version-check data of the current connection.
struct TUpdateData {
    bool Fetched = false;  // every attempt to connect clears it
    String UpdateCrc;
    String UpdateContent;
    String UpdateText;
    uint8_t UpdateFlag = 0;
    String EdUrl;  // addresses separated by "|"
};

inline constexpr char kProcessLogSource[] = "uLoginProcess";

// The property half of ILoginProcess; TLoginProcess adds the roads. Steps read the properties through the getters, so
// that a re-login sends the account's own values. No step runs without an account.
class TLoginState : public TInterfacedObject<ILoginProcess> {
public:
    void CancelLogin() override;

    void SetAccount(const Intf<IAccount>& account) override { FAccount = account; }
    void SetInputContent(const String& value) override { FInputContent = value; }
    String GetInputContent() override;
    void SetAccountContent(const String& value) override { FAccountContent = value; }
    String GetAccountContent() override;
    void SetContentType(const String& value) override { FContentType = value; }
    String GetContentType() override;
    void SetPassword(const String& value) override { FPassword = value; }
    String GetPassword() override;
    void SetSecType(TSecType value) override { FSecType = value; }
    TSecType GetSecType() override;
    void SetSecurityCode(const String& value) override { FSecurityCode = value; }
    String GetSecurityCode() override;
    void SetProcessControl(const Intf<IProcessControl>& sink) override { FProcessControl = sink; }
    bool GetRememberAccount() override { return FRememberAccount && !IsReLogin(); }
    void SetRememberAccount(bool value) override { FRememberAccount = value; }
    void SetOwnerWindow(HWND value) override { FOwnerWindow = value; }
    HWND GetOwnerWindow() override { return FOwnerWindow; }
    void SetEntrustSafety(int value) override { FEntrustSafety = value; }
    int GetEntrustSafety() override;
    String GetChallengeCode() override { return FChallengeCode; }
    void SetChallengeCode(const String& value) override { FChallengeCode = value; }
    void SetBusinessKind(TBusinessKind) override {}
    TBusinessKind GetBusinessKind() override { return Options().Try(&IAccountParam::GetBusinessKind); }
    void SetProjectId(const String& value) override { FProjectId = value; }
    String GetProjectId() override { return FProjectId; }
    TUserType GetUserType() override { return FUserType; }
    void SetUserType(TUserType value) override { FUserType = value; }
    String GetHQHome() override { return FHQHome; }
    void SetHQHome(const String& value) override { FHQHome = value; }
    String GetSystemId() override { return FSystemId; }
    void SetSystemId(const String& value) override { FSystemId = value; }
    int GetLinkedAccountIndex() override { return FLinkedAccountIndex; }
    void SetLinkedAccountIndex(int value) override { FLinkedAccountIndex = value; }
    bool GetSilentMode() override { return FSilentMode; }
    void SetSilentMode(bool value) override { FSilentMode = value; }

    const Intf<IAccount>& Account() const { return FAccount; }
    Intf<IAsyncTCPClient> Connection() const { return FAccount.Try(&IAccount::GetConnection); }
    TOptions Options() const { return OptionsOf(FAccount); }
    const Intf<IProcessControl>& ProcessControl() const { return FProcessControl; }
    TUpdateData& UpdateData() { return FUpdateData; }

    // The account already holds a login and is being authenticated again.
    bool IsReLogin() const { return FAccount.Try(&IAccount::IsLoggedIn); }
    bool IsTeller();
    bool IsTokenLogin();
    // The account is a phone number and the second secret an SMS code.
    bool IsKSMode() const { return Options().Text("loginmode") == "KSmode"; }
    // The running road was cancelled. The flag outlives its road, but what runs after the road, such as a request that
    // the host sends itself, is no part of that cancel.
    bool IsCancelled() const { return FBusy && FCancelled; }

    // After a change on the server. Process and account both take the new secret, so a re-login sends it too.
    void ReplacePassword(const String& plain);
    void ReplaceCommPassword(const String& plain);

    // Logs the text and hands it to the progress sink.
    void ShowProgress(const String& text);
    // Boxes that belong to the owner window.
    void Inform(const String& text) const;
    void Warn(const String& text) const;
    bool Ask(const String& question) const;  // true for Yes

    // A fresh process for a sub-account.
    virtual Intf<ILoginProcess> NewChildProcess() const = 0;

    // Makes the test the one that a cancel stops; null when it is over.
    void SetSpeedTest(const Intf<ISpeedTest>& test) { FSpeedTest = test; }

private:
    friend class TRoad;

    bool FBusy = false;
    bool FCancelled = false;
    int FInnerRoads = 0;  // roads that run inside the running one
    int FRedirects = 0;   // that the running login has followed
    Intf<ISpeedTest> FSpeedTest;

    Intf<IAccount> FAccount;
    String FInputContent;
    String FAccountContent;
    String FContentType;
    String FPassword;  // in its AES-ECB form
    TSecType FSecType = stNone;
    String FSecurityCode;
    Intf<IProcessControl> FProcessControl;
    bool FRememberAccount = false;
    HWND FOwnerWindow = nullptr;
    int FEntrustSafety = 0;
    TUpdateData FUpdateData;
    String FProjectId;
    TUserType FUserType = utNone;
    String FHQHome;
    String FSystemId;
    int FLinkedAccountIndex = 0;
    String FChallengeCode;
    bool FSilentMode = false;
};
