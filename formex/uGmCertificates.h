// The national-cryptography scheme: the range of accounts that take part, the PIN controls and their rules, the
// certificate-management, PIN-reset and help buttons, and the certificate and PIN checks of the input check, which
// send the outcome with the login as "encryption_mode". The certificate work is done by two libraries of the host.
#pragma once

#include <optional>

#include "formex/uExAccounts.h"
#include "frame/intf/uHostExports.h"

// The certificate library and the configuration library, each loaded by its full path in the application folder when
// an operation needs it. As the scheme asks, neither is unloaded while the module runs.
class TGmLibraries {
public:
    // Null when the library does not load or lacks the export: GmCertLibrary(api::GmCheck).
    template <class Export>
    static typename Export::Function* GmCertLibrary(const Export& description) {
        return Resolve(CertLibrary(), description);
    }
    template <class Export>
    static typename Export::Function* GmConfigLibrary(const Export& description) {
        return Resolve(ConfigLibrary(), description);
    }
    static bool CertLibraryLoads() { return CertLibrary() != nullptr; }

private:
    static HMODULE CertLibrary();    // kGmCertLibrary
    static HMODULE ConfigLibrary();  // kGmConfigLibrary
};

// What the input check does with an answer of GmCheck.
enum class TGmAnswerAction {
    PinStep,         // 1
    NoScheme,        // 5: "encryption_mode" "none", passes
    FailureBranch,   // 2, 4, 7, 3 and any other: with the question of the row
    WrongPin,        // 6
    ShortPin,        // 9
    RenewalOffered,  // 8
};

struct TGmAnswer {
    int Code;
    TGmAnswerAction Action;
    const char* Question;  // of the failure branch; empty for none
};

// The rows of the answers that the scheme names. Any other answer is a failure branch without a question.
inline constexpr TGmAnswer kGmCheckAnswers[] = {
    {1, TGmAnswerAction::PinStep, ""},
    {5, TGmAnswerAction::NoScheme, ""},
    {2, TGmAnswerAction::FailureBranch,
     "尊敬的投资者，为保障您在登录和交易过程中的信息传输安全，请申请安全证书后再登录交易。"},
    {4, TGmAnswerAction::FailureBranch, "该账户安全证书已过期，请重新申请。"},
    {7, TGmAnswerAction::FailureBranch, "PIN码输入错误次数达上限，是否前往重置PIN码?"},
    {3, TGmAnswerAction::FailureBranch, ""},
    {6, TGmAnswerAction::WrongPin, ""},
    {9, TGmAnswerAction::ShortPin, ""},
    {8, TGmAnswerAction::RenewalOffered, ""},
};
inline constexpr TGmAnswer kGmOtherAnswer{0, TGmAnswerAction::FailureBranch, ""};
const TGmAnswer& GmAnswerOf(int code);

// Which number arguments of a library call fall back to a number, and which throw for a text that is no number.
struct TGmNumberRule;

struct TGmControls {
    TBitBtn& btnGmCertMng;
    TBitBtn& btnResetPIN;
    TBitBtn& btnLogin;
    TBitBtn& btnExit;
    TBitBtn& BitWhyGM;
    TLabel& lbPin;
    TEdit& edtPin;
    TCheckBox& chkRemeberPin;
    TLabel& lbGmWarning;
    TEdit& edtAccount;
    TEdit& edtPassword;
    TBitBtn& btnPassword;
    TCheckBox& cbHideAccount;
    TComboBox& cbAccount;
};

// Binds the PIN edit (but for the keys that move the focus, which are the window's), the remember box and the three
// buttons; edtAccountChange and edtAccountExit are run by the window's handlers of edtAccount, and by the other parts
// with no sender.
class TGmCertificates {
public:
    TGmCertificates(TExLogin& login, TExLoginProcess& process, TExSecurity& security, TExAccounts& accounts,
                    const TGmControls& controls, IExWindow& window);

    // Set-up: the keys "QY_CP" and "QY_GM".
    void InitKeys();
    // "GM_GEER" with a caller's account of more than 2 characters: the range from the configuration library or the
    // keys decides the layout. A bound that is no number throws, and fails the set-up.
    void ApplyCallerAccountRange(const String& account);
    void InitGmConfig();  // throws what the library throws
    void ResetGmConfig() { FGmConfigLoaded = 0; }
    void ShowGmControls(bool show);

    void edtAccountChange();  // swallows its errors
    void edtAccountExit();    // ends its errors with "证书操作完成"

    // Steps 6 to 8 of the input check: the certificate checks, the PIN step, and FGmPinChecked "true". After a PIN
    // reset that gave a number the scheme is skipped once. Throws what a conversion or a library throws.
    bool CheckLoginInput();

private:
    struct TArguments;  // of one call, taken afresh
    TArguments Arguments(const TGmNumberRule& rule, bool forCertificate) const;

    void btnGmCertMngClick();
    void btnResetPINClick();
    void BitWhyGMClick();
    void edtPinChange();
    void edtPinEnter();
    void edtPinKeyPress(wchar_t& key);
    void chkRemeberPinClick();

    // The calls of the certificate library with the arguments taken afresh; empty without the export.
    std::optional<int> GmCert(int op, const TGmNumberRule& rule);
    std::optional<int> GmCertStatus(int op, const TGmNumberRule& rule);
    // The last two digits of the account against the range of the configuration library, or of the settings while
    // the library has given none. A setting that is no number counts as `unreadable`, or throws without one.
    bool IsOutsideGmRange(const String& account, std::optional<int> unreadable);
    std::optional<int> GmPinCall(const TCdeclExport<api::TGmPinCall>& call, int op, const TGmNumberRule& rule,
                                 const String& pin);
    // GmCert of the input check's failure branch, with the four buttons off around it.
    int GmCertGuarded(int op);

    bool CertificateChecks(bool& pinStepDue);
    bool FailureBranch(const TGmAnswer& answer, int code);
    void StorePin();
    // A reset PIN becomes the password: into FPasswordInfo, with one mask character each in edtPassword.
    void TakeResetPassword(int answer);
    void SetFourButtonsEnabled(bool enabled);
    void SetEncryptionMode(const String& mode);
    void RefreshAccount();  // edtAccountChange, then edtAccountExit
    bool IsPinVariant() const { return FQY_GM == "1"; }
    bool IsCompanyVariant() const { return FQY_CP == "1"; }

    TExLogin& FLogin;
    TExLoginProcess& FProcess;
    TExSecurity& FSecurity;
    TExAccounts& FAccounts;
    TGmControls FControls;
    IExWindow& FWindow;

    String FQY_CP;
    String FQY_GM;
    String FGmPinChecked;  // "", "true", or "false" after a reset that gave a password
    String FGmPin;
    String FGmUsePin;
    String FGmRememberPin;
    int FGmAccountBegin = 0;
    int FGmAccountEnd = 0;
    int FGmConfigLoaded = 0;
    bool FOutsideGmRange = false;
    bool FGmRangeTyped = false;
};

// A PIN or password number as six digits: leading zeros, or the last six of a longer number.
String SixDigits(int number);
