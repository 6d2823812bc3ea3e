// The dialog in which a logged-in account is authenticated again: with a token value, an SMS code or the answer to a
// token's challenge code, by the account's security type.
#pragma once

#include "frame/intf/uLoginPIntf.h"
#include "frame/services/ufrmMultiLang.h"
#include "runtime/ui/uStdControls.h"

// Ends with mrOk once the whole login road has passed again. Cancelling marks the account as not authenticated.
class TfrmRSAKeyLogin : public TfrmMultiLang, public TInterfacedPersistent<IProcessControl> {
public:
    explicit TfrmRSAKeyLogin(Intf<IAccount> account);  // not null
    ~TfrmRSAKeyLogin() override;

    void SetProcessText(ILoginProcess* sender, int code, const String& text) override;
    void Reserved1() override {}
    void Reserved2(intptr_t) override {}

protected:
    void AfterLayout() override;

private:
    TSecType SecType() const { return Low7(FAccount->GetSecType()); }
    String AccountLine() const;
    void ApplySecType();

    void btnOKClick();
    void btnCancelClick();
    void btnSMSClick();
    void bitBtnGetCodeClick();
    void edtRSAKeyKeyPress(wchar_t& key);

    bool DoReLogin();
    void ShowProgress(bool on);
    void EnableInputs(bool enabled);
    void ShowChallengeCode(const String& code);
    void ShowInfo(const String& text);

    TPanel& pnlClient = Get<TPanel>("pnlClient");
    TLabel& Label2 = Get<TLabel>("Label2");
    TLabel& stAccount = Get<TLabel>("stAccount");
    TLabel& Label1 = Get<TLabel>("Label1");
    TEdit& edtRSAKey = Get<TEdit>("edtRSAKey");
    TBitBtn& btnSMS = Get<TBitBtn>("btnSMS");
    TLabel& lbInfo = Get<TLabel>("lbInfo");
    TProgressBar& ProgressBar1 = Get<TProgressBar>("ProgressBar1");
    TButton& btnOK = Get<TButton>("btnOK");
    TButton& btnCancel = Get<TButton>("btnCancel");
    TPanel& pnlGetCode = Get<TPanel>("pnlGetCode");
    TImage& ImageFT = Get<TImage>("ImageFT");
    TBitBtn& bitBtnGetCode = Get<TBitBtn>("bitBtnGetCode");
    TTimer& timerProgress = Get<TTimer>("timerProgress");

    const Intf<IAccount> FAccount;
    const Intf<ILoginProcess> FLoginProcess;
    String FChallengeCode;  // fetched with bitBtnGetCode; empty until then
};
