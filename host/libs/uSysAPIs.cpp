// The system-API library: message boxes and input dialogs, scaling, file versions, dates and addresses.
#include <algorithm>

#include "frame/intf/uHostExports.h"
#include "host/libs/uExport.h"
#include "host/libs/uUser.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uForm.h"

namespace host {
namespace {

constexpr int kDateDigits = 8;
constexpr int kTimeDigits = 6;

std::vector<TDialogButton> StandardButtons(int flags) {
    const TDialogButton ok{"确定", IDOK}, cancel{"取消", IDCANCEL}, yes{"是", IDYES}, no{"否", IDNO};
    const TDialogButton retry{"重试", IDRETRY};
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL: return {ok, cancel};
        case MB_ABORTRETRYIGNORE: return {{"中止", IDABORT}, retry, {"忽略", IDIGNORE}};
        case MB_YESNOCANCEL: return {yes, no, cancel};
        case MB_YESNO: return {yes, no};
        case MB_RETRYCANCEL: return {retry, cancel};
        default: return {ok};
    }
}

int WINAPI MessageBox(const String& text, const String& caption, const String& buttons, const String& moreInfoFile,
                      int flags, HWND owner) {
    TDialog box{.Name = "MessageBox",
                .Caption = caption,
                .Text = text,
                .Details = {{"flags", IntToStr(flags)}, {"buttons", buttons}, {"moreInfoFile", moreInfoFile}},
                .Owner = owner,
                .Page = moreInfoFile,
                .Buttons = Recaptioned(StandardButtons(flags), buttons)};
    const int answer = User().Ask(box);
    return box.Buttons.size() == 1 ? IDOK : answer;
}

// Answers IDYES when the user wants no further reminder today.
int WINAPI MsgBoxMoreInfo(const String& caption, const String& text, const String& moreText, int& value) {
    TDialog box{.Name = "MsgBoxMoreInfo",
                .Caption = caption,
                .Text = text,
                .Details = {{"moreText", moreText}, {"value", IntToStr(value)}},
                .Page = moreText,
                .CheckText = "今日不再提醒"};
    const int answer = User().Ask(box);
    return box.Checked ? IDYES : answer;
}

bool AskForInputs(TDialog& dialog, std::vector<TDialogInput> inputs) {
    dialog.Inputs = std::move(inputs);
    dialog.Buttons = StandardButtons(MB_OKCANCEL);
    return User().Agrees(dialog);
}

struct TPasswordRule {
    bool RefuseSimple;
    String AllowedChars;  // empty for any
    int MinLength;
    int MaxLength;  // 0 for no limit

    String operator()(const TDialog& dialog) const {
        const String& password = dialog.Inputs[0].Text;
        const auto allowed = [this](char c) { return AllowedChars.IsEmpty() || AllowedChars.Contains(String(1, c)); };
        if (password != dialog.Inputs[1].Text) return "两次输入的密码不一致";
        if (password.Length() < std::max(MinLength, 1)) return Format("密码不能少于%d位", std::max(MinLength, 1));
        if (MaxLength > 0 && password.Length() > MaxLength) return Format("密码不能多于%d位", MaxLength);
        if (!std::ranges::all_of(password, allowed)) return "密码含有不允许的字符";
        if (RefuseSimple && password == String(password.Length(), password[0])) return "密码过于简单";
        return {};
    }
};

bool WINAPI QNInputPassword(const String& caption, const String& message, bool check, const String& allowedChars,
                            int minLength, int maxLength, String& password, const String&, bool) {
    TDialog dialog{.Name = "QNInputPassword",
                   .Caption = caption,
                   .Text = message,
                   .Details = {{"check", BoolFlagText[check]},
                               {"allowedChars", allowedChars},
                               {"minLength", IntToStr(minLength)},
                               {"maxLength", IntToStr(maxLength)}},
                   .Objection = TPasswordRule{check, allowedChars, minLength, maxLength}};
    if (!AskForInputs(dialog, {{"新密码:", true}, {"确认密码:", true}})) return false;
    password = dialog.Inputs[0].Text;
    return true;
}

bool WINAPI QNInputQuery(const String& caption, const String& prompt, String& value, bool masked) {
    TDialog dialog{"QNInputQuery", caption, prompt, {{"masked", BoolFlagText[masked]}}};
    if (!AskForInputs(dialog, {{"请输入:", masked, value}})) return false;
    value = dialog.Inputs[0].Text;
    return true;
}

bool WINAPI QNInputRSAKey(const String& caption, const String& prompt, String& code1, String& code2) {
    TDialog dialog{"QNInputRSAKey", caption, prompt};
    if (!AskForInputs(dialog, {{"当前口令:", true}, {"下一个口令:", true}})) return false;
    code1 = dialog.Inputs[0].Text;
    code2 = dialog.Inputs[1].Text;
    return true;
}

bool WINAPI DoPhoneBind(const String& account) {
    TDialog dialog{"DoPhoneBind", "手机绑定", "您的账号尚未绑定手机号码。", {{"account", account}}};
    return AskForInputs(dialog, {{"手机号码:"}});
}

bool WINAPI ProtocolConfirm(HWND owner, const String& page, const String& caption, const String& buttons, int flags) {
    TDialog dialog{.Name = "ProtocolConfirm",
                   .Caption = caption.IsEmpty() ? "协议确认" : caption,
                   .Details = {{"buttons", buttons}, {"flags", IntToStr(flags)}},
                   .Owner = owner,
                   .Page = page,
                   .Buttons = DocumentButtons(buttons.IsEmpty() ? "同意||不同意" : buttons)};
    return User().Agrees(dialog);
}

void WINAPI ShowInfoPrompt(const String& caption, const String& text, int width, int height) {
    TDialog dialog{.Name = "ShowInfoPrompt",
                   .Caption = caption,
                   .Details = {{"width", IntToStr(width)}, {"height", IntToStr(height)}},
                   .Page = text};
    User().Ask(dialog);
}

// A form that knows its present ratio is scaled from that one, and may refuse.
bool WINAPI Scaleby(TForm* form, int ratio) {
    constexpr int kFullSize = 100;
    if (!form || ratio <= 0) return false;
    auto* const scale = dynamic_cast<IUIScale*>(form);
    const int oldRatio = scale ? scale->GetUIRatio() : kFullSize;
    if (oldRatio <= 0 || (scale && !scale->CanScale(ratio, oldRatio))) return false;
    if (ratio == oldRatio) return true;
    form->ScaleBy(MulDiv(ratio, kFullSize, oldRatio));
    if (scale) {
        scale->SetUIRatio(ratio);
        scale->AfterScale(ratio);
    }
    return true;
}

// The version is up to four numbers with dots between them; missing ones are 0.
bool WINAPI CheckVer(const String& fileName, const String& version) {
    constexpr size_t kParts = 4;
    TStringArray parts = version.Split(".");
    if (parts.empty() || parts.size() > kParts) return false;
    parts.resize(kParts, "0");
    uint64_t wanted = 0;
    for (const String& part : parts) {
        const int number = StrToIntDef(part, -1);
        if (number < 0 || number > MAXWORD) return false;
        wanted = wanted << 16 | number;
    }
    return GetFileVersion(fileName) == wanted;
}

// Reads YYYYMMDD, HHNNSS or both, with any separators. After a date, the time may lack its leading zeros.
TDateTime WINAPI GetDateTime(const String& text, uint8_t) {
    String digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.Length() == kTimeDigits) digits = FormatDateTime("yyyymmdd", 0) + digits;

    std::optional<TDateTime> value;
    if (digits.Length() >= kDateDigits && digits.Length() <= kDateDigits + kTimeDigits) {
        const int date = StrToInt(digits.Left(kDateDigits));
        const int time = StrToIntDef(digits.Mid(kDateDigits), 0);
        value =
            TryEncodeDateTime({date / 10000, date / 100 % 100, date % 100, time / 10000, time / 100 % 100, time % 100});
    }
    if (!value) throw EConvertError(Format("'%s' is not a date", text));
    return *value;
}

// With a flag, the most significant byte comes first.
int WINAPI GetIPFromInt(String& ipText, int64_t number, int flag) {
    TStringArray bytes;
    for (const int shift : {0, 8, 16, 24}) bytes.push_back(IntToStr(number >> shift & 0xFF));
    if (flag) std::ranges::reverse(bytes);
    ipText = Join(bytes, ".");
    return ipText.Length();
}

int WINAPI InitDataBase() {
    RecordCall("InitDataBase");
    return 1;
}

void WINAPI EventListIntf(Intf<IEventList>& list) { list = MakeIntf<TInterfacedObject<IEventList>>(); }

}  // namespace

HOST_EXPORT_API(MessageBox);
HOST_EXPORT_API(MsgBoxMoreInfo);
HOST_EXPORT_API(QNInputPassword);
HOST_EXPORT_API(QNInputQuery);
HOST_EXPORT_API(QNInputRSAKey);
HOST_EXPORT_API(DoPhoneBind);
HOST_EXPORT_API(ProtocolConfirm);
HOST_EXPORT_API(ShowInfoPrompt);
HOST_EXPORT_API(Scaleby);
HOST_EXPORT_API(CheckVer);
HOST_EXPORT_API(GetDateTime);
HOST_EXPORT_API(GetIPFromInt);
HOST_EXPORT_API(InitDataBase);
HOST_EXPORT_API(EventListIntf);

}  // namespace host
