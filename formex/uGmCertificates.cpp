#include "formex/uGmCertificates.h"

#include <algorithm>
#include <vector>

#include "forms/shared/uSecureInput.h"
#include "forms/shared/uWindowChrome.h"
#include "frame/core/uSingleton.h"
#include "frame/core/uSystemConst.h"
#include "frame/entries/uUpdaterEntry.h"
#include "frame/intf/uLibraryNames.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"
#include "runtime/base/uText.h"

namespace {

// Loads each library on the first operation that finds it in the application folder, and keeps it.
class TGmLibraryHolder : public TSingleton {
public:
    static HMODULE Load(TLibrary TGmLibraryHolder::*library, const char* fileName) {
        TLibrary& held = TSingletonList::GetInstance<TGmLibraryHolder>().*library;
        if (!held) held = TLibrary(SystemConst().AppPath() + fileName);
        return held.Handle();
    }

    TLibrary FCert;
    TLibrary FConfig;
};

constexpr char kOn[] = "1";
constexpr char kTrue[] = "true";
constexpr char kFalse[] = "false";
constexpr char kSchemeUsed[] = "GM";
constexpr char kSchemeNotUsed[] = "none";
constexpr char kOperationDone[] = "证书操作完成";

constexpr int kBoundSize = 11;           // of each bound that the configuration library writes
constexpr int kStatusBufferSize = 1024;  // the certificate library may write a status text there
constexpr int kPinLength = 6;
constexpr int kDefaultRangeEnd = 99;
constexpr int kNoAnswer = -1;

// Operation codes of the certificate library.
constexpr int kStatusOnExit = 1;
constexpr int kStatusOnCheck = 2;
constexpr int kCheckInRange = 0;
constexpr int kOutsideRange = -999;  // GmCheck outside the range, and GmSetPin
constexpr int kGetPin = 0;

// The account type decides the id type and exchange that the library is told.
struct TIdTypeRow {
    const char* Code;
    int IdType;
    const char* Exchange;
};
constexpr TIdTypeRow kIdTypes[] = {
    {"ZJ", 1, "0"}, {"KH", 6, "0"}, {"SH", 5, "1"}, {"SZ", 5, "2"}, {"SHB", 5, "D"}, {"SZB", 5, "H"},
};

struct TKindRow {
    TBusinessKind Kind;
    int Number;
};
constexpr TKindRow kKinds[] = {{bkStock, 1}, {bkFuture, 2}, {bkRZRQ, 3}, {bkStockQQ, 4}};

// The login values that GmGetDiskInfo is given, in its order.
constexpr const char* kDiskInfoValues[] = {"machinecode",   "cpuid",     "disk_serial_id", "terminal_os",
                                           "computer_name", "disk_info", "disk_vol",       "system_serial_id",
                                           "safety_info"};

// A number of the settings; with no fallback a text that is no number throws.
int SettingNumber(const String& text, std::optional<int> fallback) {
    return fallback ? StrToIntDef(text, *fallback) : StrToInt(text);
}

}  // namespace

struct TGmNumberRule {
    std::optional<int> UseDefaultPin;
    std::optional<int> ServerId;
    std::optional<int> BranchNo;
};

namespace {

using TNumberRule = TGmNumberRule;
constexpr TNumberRule kButtonCert{{}, {}, {}};  // GmCert of the management and reset buttons
constexpr TNumberRule kCheckCert{{}, 1, {}};    // GmCert of the input check
constexpr TNumberRule kCheckStatus{{}, 1, 0};   // GmCertStatus of the input check
constexpr TNumberRule kExitStatus{{}, 0, 0};    // GmCertStatus of the account edit's exit
constexpr TNumberRule kPinCall{0, {}, {}};      // GmCheck and GmSetPin
constexpr TNumberRule kGetPinCall{{}, {}, {}};  // GmGetPin

}  // namespace

HMODULE TGmLibraries::CertLibrary() { return TGmLibraryHolder::Load(&TGmLibraryHolder::FCert, kGmCertLibrary); }
HMODULE TGmLibraries::ConfigLibrary() { return TGmLibraryHolder::Load(&TGmLibraryHolder::FConfig, kGmConfigLibrary); }

const TGmAnswer& GmAnswerOf(int code) {
    const auto row = std::ranges::find(kGmCheckAnswers, code, &TGmAnswer::Code);
    return row != std::end(kGmCheckAnswers) ? *row : kGmOtherAnswer;
}

String SixDigits(int number) {
    const String digits = String(kPinLength, '0') + IntToStr(number);
    return digits.Right(kPinLength);
}

TGmCertificates::TGmCertificates(TExLogin& login, TExLoginProcess& process, TExSecurity& security,
                                 TExAccounts& accounts, const TGmControls& controls, IExWindow& window)
    : FLogin(login), FProcess(process), FSecurity(security), FAccounts(accounts), FControls(controls), FWindow(window) {
    FControls.edtPin.OnChange = [this] { edtPinChange(); };
    FControls.edtPin.OnEnter = [this] { edtPinEnter(); };
    FControls.edtPin.OnKeyPress = [this](wchar_t& key) { edtPinKeyPress(key); };
    FControls.chkRemeberPin.OnClick = [this] { chkRemeberPinClick(); };
    FControls.btnGmCertMng.OnClick = [this] { btnGmCertMngClick(); };
    FControls.btnResetPIN.OnClick = [this] { btnResetPINClick(); };
    FControls.BitWhyGM.OnClick = [this] { BitWhyGMClick(); };
}

void TGmCertificates::InitKeys() {
    const TOptions options = FLogin.Options();
    FQY_CP = options.Text("QY_CP");
    FQY_GM = options.Text("QY_GM");
}

void TGmCertificates::ApplyCallerAccountRange(const String& account) {
    const TOptions options = FLogin.Options();
    if (!options.IsOn("GM_GEER") || account.Length() <= 2) return;
    FOutsideGmRange = IsOutsideGmRange(account, std::nullopt);
    if (!FOutsideGmRange) ShowGmControls(true);
}

bool TGmCertificates::IsOutsideGmRange(const String& account, std::optional<int> unreadable) {
    const TOptions options = FLogin.Options();
    const auto bound = [&](const char* key) {
        return unreadable ? StrToIntDef(options.Text(key), *unreadable) : StrToInt(options.Text(key));
    };
    int begin = bound("AccountBegin");
    int end = bound("AccountEnd");
    if (FGmConfigLoaded == 1) {
        begin = FGmAccountBegin;
        end = FGmAccountEnd;
    } else {
        InitGmConfig();
    }
    const int number = StrToInt(account.Right(2));
    return number < begin || number > end;
}

void TGmCertificates::InitGmConfig() {
    const auto init = TGmLibraries::GmConfigLibrary(api::GmConfigInit);
    if (!init) return;
    char begin[kBoundSize] = {};
    char end[kBoundSize] = {};
    if (init(FLogin.Options().Text("GmConfigServer").CStr(), begin, end) != 1) {
        FGmConfigLoaded = 0;
        return;
    }
    FGmAccountBegin = StrToIntDef(FieldText(begin), 0);
    FGmAccountEnd = StrToIntDef(FieldText(end), kDefaultRangeEnd);
    FGmConfigLoaded = 1;
}

void TGmCertificates::ShowGmControls(bool show) {
    const TGmControls& c = FControls;
    if (IsPinVariant()) {
        for (TControl* control :
             std::initializer_list<TControl*>{&c.btnResetPIN, &c.btnGmCertMng, &c.lbPin, &c.edtPin, &c.chkRemeberPin}) {
            control->SetVisible(show);
        }
        if (IsCompanyVariant()) {
            c.chkRemeberPin.SetVisible(false);
            c.chkRemeberPin.SetChecked(false);
        }
        return;
    }
    for (TControl* control :
         std::initializer_list<TControl*>{&c.btnGmCertMng, &c.edtPin, &c.lbPin, &c.BitWhyGM, &c.lbGmWarning}) {
        control->SetVisible(show);
    }
    constexpr int kPasswordButtonLeft = 210;
    constexpr int kPasswordWidth = 80;
    c.btnPassword.SetLeft(show ? kPasswordButtonLeft : c.cbHideAccount.Left());
    c.edtPassword.SetWidth(show ? kPasswordWidth : c.cbAccount.Width());
}

void TGmCertificates::edtAccountChange() {
    // The masked account edit has already shown the new account masked, keeping the caret.
    try {
        int pin = 0;
        if (FLogin.FAccount && FLogin.Options().IsOn("GM_GEER") && TGmLibraries::CertLibraryLoads()) {
            pin = GmPinCall(api::GmGetPin, kGetPin, kGetPinCall, FControls.edtPin.Text()).value_or(0);
        }
        TCheckBox& remember = FControls.chkRemeberPin;
        remember.SetChecked(false);
        if (pin <= 0) {
            FControls.edtPin.Clear();
            return;
        }
        const String text = SixDigits(pin);
        FControls.edtPin.SetText(text);
        FGmPin = text;
        remember.SetChecked(true);
        FGmUsePin = kTrue;
        FGmRememberPin = kTrue;
    } catch (const std::exception&) {
        // The remembered PIN is a convenience: without it the user types the PIN.
    }
}

void TGmCertificates::edtAccountExit() {
    try {
        const TOptions options = FLogin.Options();
        const bool schemeOn = options.IsOn("GM_GEER");
        const bool libraryLoads = schemeOn && TGmLibraries::CertLibraryLoads();
        if (const auto diskInfo = libraryLoads ? TGmLibraries::GmCertLibrary(api::GmGetDiskInfo) : nullptr) {
            const TNamedValues values(FLogin.FAccount.Try(&IAccount::GetLoginValues));
            String texts[std::size(kDiskInfoValues)];
            std::ranges::transform(kDiskInfoValues, texts, [&](const char* name) { return values[name]; });
            diskInfo(texts[0].CStr(), texts[1].CStr(), texts[2].CStr(), texts[3].CStr(), texts[4].CStr(),
                     texts[5].CStr(), texts[6].CStr(), texts[7].CStr(), texts[8].CStr());
        }
        const String& account = FLogin.RealAccount();
        if (!schemeOn || account.Length() <= 2) return;

        if (IsOutsideGmRange(account, -1)) {
            FOutsideGmRange = true;
            ShowGmControls(false);
            return;
        }
        if (!libraryLoads) return;
        const std::optional<int> status = GmCertStatus(kStatusOnExit, kExitStatus);
        if (!status) return;
        FOutsideGmRange = false;
        if (IsPinVariant()) {
            FGmRangeTyped = *status != 2 && *status != 5;
            ShowGmControls(FGmRangeTyped);
        } else {
            ShowGmControls(*status != 5);
        }
    } catch (const std::exception&) {
        ShowMsg(mkWarning, kOperationDone, FWindow.WindowHandle());
    }
}

void TGmCertificates::edtPinKeyPress(wchar_t& key) {
    if ((key < L'0' || key > L'9') && key != VK_BACK) key = 0;
}

void TGmCertificates::edtPinEnter() {
    if (!FControls.chkRemeberPin.Checked() || FGmUsePin != kTrue || !IsPinVariant()) return;
    FGmUsePin = kFalse;
    FGmRememberPin = kFalse;
    ShowMsg(mkWarning, "需要取消\"记住PIN码\"才可编辑");
}

void TGmCertificates::edtPinChange() {
    TEdit& pin = FControls.edtPin;
    if (!pin.Focused()) return;
    if (FControls.chkRemeberPin.Checked() && pin.Text() != FGmPin && IsPinVariant() && FGmUsePin == kTrue) {
        pin.SetText(FGmPin);
        ShowMsg(mkWarning, "需要取消\"记住PIN码\"才可编辑!");
        return;
    }
    FGmPin = pin.Text();
}

void TGmCertificates::chkRemeberPinClick() {
    constexpr int kRememberedTabOrder = 14;
    constexpr int kTypedTabOrder = 8;
    const TCheckBox& remember = FControls.chkRemeberPin;
    FControls.edtPin.SetTabOrder(remember.Checked() ? kRememberedTabOrder : kTypedTabOrder);
    if (!remember.Focused() || remember.Checked() || FGmRememberPin != kTrue) return;
    FGmUsePin = kFalse;
    FGmRememberPin = kFalse;
    ShowMsg(mkInformation, "若取消\"记住PIN码\"，后续登录时需要手动输入PIN码，请牢记PIN码。");
}

void TGmCertificates::btnGmCertMngClick() {
    try {
        SetFourButtonsEnabled(false);
        // By the two variants; some combinations manage nothing.
        std::optional<int> op;
        if (IsPinVariant() && IsCompanyVariant()) op = 33;
        if (IsPinVariant() && FQY_CP == "0") op = 3;
        if (!IsPinVariant() && !IsCompanyVariant()) op = 0;
        if (op && TGmLibraries::CertLibraryLoads()) GmCert(*op, kButtonCert);
        FControls.btnExit.SetEnabled(true);
        FControls.btnLogin.SetEnabled(true);
        FControls.btnGmCertMng.SetEnabled(true);
        if (FControls.btnGmCertMng.CanFocus()) FControls.btnGmCertMng.SetFocus();
        FControls.btnResetPIN.SetEnabled(true);
        RefreshAccount();
    } catch (const std::exception&) {
        SetFourButtonsEnabled(true);
        ShowMsg(mkWarning, kOperationDone, FWindow.WindowHandle());
    }
}

void TGmCertificates::btnResetPINClick() {
    try {
        int answer = kNoAnswer;
        SetFourButtonsEnabled(false);
        if (TGmLibraries::CertLibraryLoads()) {
            if (IsPinVariant() && IsCompanyVariant()) answer = GmCert(22, kButtonCert).value_or(kNoAnswer);
            if (IsPinVariant() && FQY_CP == "0") answer = GmCert(2, kButtonCert).value_or(kNoAnswer);
            if (!IsPinVariant() && !IsCompanyVariant()) GmCert(0, kButtonCert);
        }
        if (FControls.edtPassword.CanFocus()) FControls.edtPassword.SetFocus();
        SetFourButtonsEnabled(true);
        if (FControls.btnGmCertMng.CanFocus()) FControls.btnGmCertMng.SetFocus();
        if (answer <= 0) {
            RefreshAccount();
            return;
        }
        TakeResetPassword(answer);
        FGmPinChecked = kFalse;
        FLogin.FFailCount = 0;
        FSecurity.ShowCheckCodeControls(false);
        FControls.btnLogin.Click();
    } catch (const std::exception&) {
        SetFourButtonsEnabled(true);
        ShowMsg(mkWarning, kOperationDone, FWindow.WindowHandle());
    }
}

void TGmCertificates::BitWhyGMClick() { OpenLink(FLogin.Options().Text("GmUrl")); }

bool TGmCertificates::CheckLoginInput() {
    bool pinStepDue = false;
    if (FLogin.Options().IsOn("GM_GEER") && FGmPinChecked != kFalse) {
        const bool passed = CertificateChecks(pinStepDue);
        if (!pinStepDue) return passed;
    }
    // The PIN step acts only after the answer that asks for it, the library being loaded then.
    if (pinStepDue && IsPinVariant() && FGmPinChecked != kFalse) StorePin();
    FGmPinChecked = kTrue;
    return true;
}

bool TGmCertificates::CertificateChecks(bool& pinStepDue) {
    if (!TGmLibraries::CertLibraryLoads()) {
        SetEncryptionMode(kSchemeNotUsed);
        return true;
    }
    if (IsPinVariant() && !FOutsideGmRange && !FGmRangeTyped) {
        SetFourButtonsEnabled(false);
        const Finally enable([this] { SetFourButtonsEnabled(true); });
        const std::optional<int> status = GmCertStatus(kStatusOnCheck, kCheckStatus);
        if (!status || *status == -1 || *status == 5) {
            SetEncryptionMode(kSchemeNotUsed);
            return true;
        }
    }
    if (FOutsideGmRange) {
        SetEncryptionMode(kSchemeNotUsed);
        GmPinCall(api::GmCheck, kOutsideRange, kPinCall, FControls.edtPin.Text());
        return true;
    }
    SetEncryptionMode(kSchemeUsed);
    const std::optional<int> answer = GmPinCall(api::GmCheck, kCheckInRange, kPinCall, FControls.edtPin.Text());
    if (!answer) {
        SetEncryptionMode(kSchemeNotUsed);
        return true;
    }
    const TGmAnswer& row = GmAnswerOf(*answer);
    const HWND owner = FWindow.WindowHandle();
    switch (row.Action) {
        case TGmAnswerAction::PinStep: pinStepDue = true; return true;
        case TGmAnswerAction::NoScheme: SetEncryptionMode(kSchemeNotUsed); return true;
        case TGmAnswerAction::FailureBranch: return FailureBranch(row, *answer);
        case TGmAnswerAction::WrongPin:
            ShowMsg(mkWarning, "PIN码错误", owner);
            FSecurity.ShowCheckCodeControls(true);
            FSecurity.NewCheckCode();
            if (++FLogin.FFailCount >= FLogin.FLoginFailMaxNo) {
                ShowMsg(mkInformation,
                        Format("您已尝试登录[%d]次，请仔细确认您的PIN码。本次登录会话自动结束", FLogin.FLoginFailMaxNo),
                        owner);
                FControls.btnExit.Click();
            }
            if (IsPinVariant()) RefreshAccount();
            return false;
        case TGmAnswerAction::ShortPin:
            ShowMsg(mkWarning, "PIN码长度小于6,不满足安全要求", owner);
            FSecurity.ShowCheckCodeControls(true);
            FSecurity.NewCheckCode();
            if (IsPinVariant()) RefreshAccount();
            return false;
        case TGmAnswerAction::RenewalOffered:
            if (ShowMsg(mkQuestion, "该账户在本设备的证书即将过期，是否前往续期？(不续期不影响本次使用)") == IDYES) {
                FControls.btnGmCertMng.Click();
                return false;
            }
            if (IsPinVariant()) StorePin();
            SetEncryptionMode(kSchemeUsed);
            return true;
    }
    return false;
}

bool TGmCertificates::FailureBranch(const TGmAnswer& answer, int code) {
    const String question = answer.Question;
    const int certOp = IsCompanyVariant() ? 11 : 1;
    const int resetOp = IsCompanyVariant() ? 2222 : 222;
    const auto asked = [&] { return ShowMsg(mkQuestion, question) == IDYES; };

    if (IsPinVariant() && !FGmRangeTyped) {
        if (code != 2 || !asked() || GmCertGuarded(certOp) != 1) return false;
        SetEncryptionMode(kSchemeUsed);
        return true;
    }
    if (IsPinVariant() && code == 7) {
        const int reset = asked() ? GmCertGuarded(resetOp) : kNoAnswer;
        if (reset <= 1) {
            RefreshAccount();
            return false;
        }
        TakeResetPassword(reset);
        FGmPinChecked = kFalse;
        FLogin.FFailCount = 0;
        FSecurity.ShowCheckCodeControls(false);
        SetEncryptionMode(kSchemeUsed);
        return true;
    }
    if (IsPinVariant() && code == 4) {
        if (!asked()) return false;
        const bool renewed = GmCertGuarded(certOp) == 1;
        SetEncryptionMode(renewed ? kSchemeUsed : kSchemeNotUsed);
        return renewed;
    }
    if (asked()) FControls.btnGmCertMng.Click();
    return false;
}

void TGmCertificates::StorePin() {
    const String pin =
        FControls.chkRemeberPin.Checked() ? FControls.edtPin.Text() : FLogin.Options().Text("GmDefaultPin");
    GmPinCall(api::GmSetPin, kOutsideRange, kPinCall, pin);
}

int TGmCertificates::GmCertGuarded(int op) {
    SetFourButtonsEnabled(false);
    const Finally enable([this] { SetFourButtonsEnabled(true); });
    return GmCert(op, kCheckCert).value_or(kNoAnswer);
}

struct TGmCertificates::TArguments {
    int IdType = 0;
    String Exchange;
    int Kind = 0;
    String Account;
    int UseDefaultPin = 0;
    String Password;
    String GmUrl;
    // Only for GmCert and GmCertStatus.
    String ClientMark;
    String VersionMark;
    String SecuFlag;
    int ServerId = 0;
    int BranchNo = 0;
};

TGmCertificates::TArguments TGmCertificates::Arguments(const TGmNumberRule& rule, bool forCertificate) const {
    const TOptions options = FLogin.Options();
    TArguments args;
    const String code = FProcess.AccountTypeCode();
    if (const auto row = std::ranges::find_if(kIdTypes, [&](const TIdTypeRow& each) { return code == each.Code; });
        row != std::end(kIdTypes)) {
        args.IdType = row->IdType;
        args.Exchange = row->Exchange;
    }
    if (const auto row = std::ranges::find(kKinds, FLogin.FAccountKind, &TKindRow::Kind); row != std::end(kKinds)) {
        args.Kind = row->Number;
    }
    args.Account = FLogin.RealAccount();
    args.UseDefaultPin = SettingNumber(options.Text("UseDefaultPin"), rule.UseDefaultPin);
    args.Password = FLogin.FPasswordInfo->GetText();
    args.GmUrl = options.Text("GM_URL");
    if (!forCertificate) return args;
    const Intf<IUpdateInfoList> updates = UpdaterEntry().UpdateInfoList();
    args.ClientMark = updates.Try(&IUpdateInfoList::GetClientMark);
    args.VersionMark = updates.Try(&IUpdateInfoList::GetVersionMark);
    args.SecuFlag = options.Text("SecuFlag");
    args.ServerId = SettingNumber(FLogin.FAccount.Try(&IAccount::GetServerId), rule.ServerId);
    args.BranchNo = SettingNumber(FLogin.FAccount.Try(&IAccount::GetBranchNo), rule.BranchNo);
    return args;
}

std::optional<int> TGmCertificates::GmPinCall(const TCdeclExport<api::TGmPinCall>& call, int op,
                                              const TGmNumberRule& rule, const String& pin) {
    const auto function = TGmLibraries::GmCertLibrary(call);
    if (!function) return {};
    const TArguments a = Arguments(rule, false);
    return function(op, a.IdType, a.Exchange.CStr(), a.Kind, a.Account.CStr(), a.UseDefaultPin, pin.CStr(),
                    a.Password.CStr(), a.GmUrl.CStr());
}

std::optional<int> TGmCertificates::GmCert(int op, const TGmNumberRule& rule) {
    const auto function = TGmLibraries::GmCertLibrary(api::GmCert);
    if (!function) return {};
    const TArguments a = Arguments(rule, true);
    return function(op, a.ClientMark.CStr(), a.VersionMark.CStr(), a.SecuFlag.CStr(), a.ServerId, a.BranchNo, a.IdType,
                    a.Exchange.CStr(), a.Kind, a.Account.CStr(), a.UseDefaultPin, FControls.edtPin.Text().CStr(),
                    a.Password.CStr(), a.GmUrl.CStr());
}

std::optional<int> TGmCertificates::GmCertStatus(int op, const TGmNumberRule& rule) {
    const auto function = TGmLibraries::GmCertLibrary(api::GmCertStatus);
    if (!function) return {};
    const TArguments a = Arguments(rule, true);
    std::vector<char> buffer(kStatusBufferSize);
    return function(op, a.ClientMark.CStr(), a.VersionMark.CStr(), a.SecuFlag.CStr(), a.ServerId, a.BranchNo, a.IdType,
                    a.Exchange.CStr(), a.Kind, a.Account.CStr(), a.UseDefaultPin, "", a.Password.CStr(), a.GmUrl.CStr(),
                    buffer.data());
}

void TGmCertificates::TakeResetPassword(int answer) {
    SetSecretText(FControls.edtPassword, *FLogin.FPasswordInfo, SixDigits(answer));
}

void TGmCertificates::SetFourButtonsEnabled(bool enabled) {
    for (TControl* button : std::initializer_list<TControl*>{&FControls.btnGmCertMng, &FControls.btnLogin,
                                                             &FControls.btnExit, &FControls.btnResetPIN}) {
        button->SetEnabled(enabled);
    }
}

void TGmCertificates::SetEncryptionMode(const String& mode) {
    TNamedValues(FLogin.FAccount.Try(&IAccount::GetLoginValues)).Set("encryption_mode", mode);
}

void TGmCertificates::RefreshAccount() {
    edtAccountChange();
    edtAccountExit();
}
