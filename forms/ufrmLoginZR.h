// The ZR edition of the standard login window. Beside the standard login it logs trial users in, and offers help, a
// user guide, the service telephone and the application for a trial account.
#pragma once

#include "forms/ufrmLoginBase.h"

class TfrmLoginZR : public TfrmLoginBase {
public:
    explicit TfrmLoginZR(TUserTypes userTypes, const TLayouts& derived = {});

protected:
    void InitWindow() override;
    int GetClientPanelHeight() override;
    void ShowInfo(const String& text) override;
    void ApplyProgressRecord(const TLoginProgress& record) override;
    void DisableTradeButtons() override;
    // A trial account type logs in as a guest; every other one as the standard window does.
    void btnLoginClick() override;
    // Checks the inputs of the guest rows, which this window itself never shows.
    virtual bool ValidateGuestInput();
    void NewGuestCheckCode();

    TLabel& lbinfo1 = Get<TLabel>("lbinfo1");
    TLabel& lbTel = Get<TLabel>("lbTel");
    TSpeedButton& btnLogin1 = Get<TSpeedButton>("btnLogin1");
    TSpeedButton& btnApply = Get<TSpeedButton>("btnApply");
    TBitBtn& btnHelp = Get<TBitBtn>("btnHelp");
    TBitBtn& btnExit1 = Get<TBitBtn>("btnExit1");

    TPanel& pnlGuest = Get<TPanel>("pnlGuest");
    TPanel& pnlGuestAccount = Get<TPanel>("pnlGuestAccount");
    TLabel& lbGuestAccount = Get<TLabel>("lbGuestAccount");
    TEdit& edtGuestAccount = Get<TEdit>("edtGuestAccount");
    TCheckBox& cbRemGuest = Get<TCheckBox>("cbRemGuest");
    TLabel& Label5 = Get<TLabel>("Label5");
    TPanel& pnlGuestPassword = Get<TPanel>("pnlGuestPassword");
    TLabel& lbGuestPassword = Get<TLabel>("lbGuestPassword");
    TEdit& leGuestPassword = Get<TEdit>("leGuestPassword");
    TBitBtn& btnGuestSoftKey = Get<TBitBtn>("btnGuestSoftKey");
    TPanel& pnlGuestCheckCode = Get<TPanel>("pnlGuestCheckCode");
    TEdit& edtGuestCheckCode = Get<TEdit>("edtGuestCheckCode");
    TImage& imgGuest = Get<TImage>("imgGuest");

    TCheckCode FGuestCheckCode;

private:
    void LayOutOwnCellRow();
    void LoginTrialUser();
    bool RefuseGuestInput(TEdit& edit, const TControl& named);
    void BitBtn1Click();
    void btnUserGuideClick();
    void btnApplyClick();
    void btnGuestSoftKeyClick();
    void cbRemGuestClick();
};
