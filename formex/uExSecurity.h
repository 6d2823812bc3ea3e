// The second factor of the extended window: what each security type shows, the secure input of the two secret edits,
// the soft keyboards, the check codes of the trade and hall layouts, the token synchronisation and the SMS code.
#pragma once

#include "formex/uExLoginSetUp.h"
#include "forms/shared/uCheckCode.h"
#include "forms/shared/uSecureInput.h"

struct TSecurityControls {
    TComboBox& cbSecType;
    TLabel& lbSecType;
    TEdit& edtAccount;
    TLabel& lbAccount;
    TEdit& edtPassword;
    TLabel& lbPassword;
    TEdit& edtSecurity;
    TImage& imageCheck;
    TBitBtn& btnPassword;
    TBitBtn& btnSecurity;
    TBitBtn& btnCertManage;
    TBitBtn& btnMachineCodeManager;
    TBitBtn& btnRsaSync;
    TBitBtn& btnSMS;
    TEdit& edtHallPassword;
    TEdit& edtHallSecurity;
    TImage& imgHallCheck;
    TBitBtn& btnHallPassword;
    TTimer& tmrHook;
    TTimer& TmrSMS60;
};

// Binds the secret edits, the soft-keyboard buttons, btnRsaSync and cbSecType's change; btnSMS gets its handler from
// the layout of the chosen type. It must go before the edits and the timers.
class TExSecurity {
public:
    TExSecurity(TExLogin& login, TExLoginProcess& process, const TSecurityControls& controls, IExWindow& window);

    // Lays the window out for CurrentSecType, by the table of the types. Nothing while the hall layout is shown or the
    // security-type controls are still hidden.
    void cbSecTypeChange();
    void SelectSecTypeByCode(TSecType code);  // runs cbSecTypeChange; nothing when no entry has the code
    void SelectSmsSecType() { SelectSecTypeByCode(stMobileIdentifyCode); }

    // Only for types 1 and 8, once the security-type controls show.
    void NewCheckCode();
    void NewHallCheckCode();
    // Without the cipher nothing matches, the hall's code included.
    bool CheckCodeMatches(const String& typed) const { return FCheckCode.Matches(typed); }
    bool HallCheckCodeMatches(const String& typed) const { return FHallCheckCode.Matches(typed); }
    // lbSecType, cbSecType, edtSecurity and imageCheck, as the failure limit and a PIN answer show or hide them.
    void ShowCheckCodeControls(bool visible);
    // An automatic login types the code that the picture shows, so that the input check passes.
    void TypeShownCheckCode();
    const TCheckCode& CheckCode() const { return FCheckCode; }
    const TCheckCode& HallCheckCode() const { return FHallCheckCode; }
    // When the window closes: tmrHook stops and the hook goes (TSecureInput needs an operation for it).
    void StopSecureInput();

    // Empties edtSecurity, puts the text into FCheckCodeInfo, and shows one "*" for each of its characters.
    void FillSecurityMask(const String& text);

    // The SMS code of type 7, and the token of btnRsaSync: the common set-up, then the request; the status is cleared.
    void RequestSmsCode();
    void btnRsaSyncClick();
    // One tick of TmrSMS60: the countdown on btnSMS, then the button back.
    void TmrSMS60Timer();

private:
    // The mask for edtSecurity: "*" but for types 1 and 8, and none in KS mode unless the type is 2, 4 or 5.
    TSecretRule SecurityRule() const;
    TSecretRule PasswordRule() const;
    void btnHallPasswordClick();

    TExLogin& FLogin;
    TExLoginProcess& FProcess;
    TSecurityControls FControls;
    IExWindow& FWindow;
    TCheckCode FCheckCode;      // stands for FCheckCodeCipher
    TCheckCode FHallCheckCode;  // stands for FHallCheckCodeCipher
    int FSmsCountdown = 0;
    TSecureInput FSecureInput;  // the window's own hook and hidden window
};
