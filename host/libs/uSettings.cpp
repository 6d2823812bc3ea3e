// The settings library: the information, confirmation and risk windows that follow a login.
#include "frame/intf/uHostExports.h"
#include "host/libs/uExport.h"
#include "host/libs/uUser.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

// A content to read, which the user confirms after ticking the check text, if there is one.
TDialog Document(const String& name, const String& caption, const String& content, int kind, const String& checkText,
                 const String& buttons) {
    return {.Name = name,
            .Caption = caption,
            .Details = {{"kind", IntToStr(kind)}, {"checkText", checkText}, {"buttons", buttons}},
            .Page = content,
            .CheckText = checkText,
            .CheckRequired = !checkText.IsEmpty(),
            .Buttons = DocumentButtons(buttons)};
}

bool Confirmed(TDialog dialog) { return User().Agrees(dialog); }

bool WINAPI DLLShowPublicInfo(const String& caption, const String& content, int kind) {
    return Confirmed(Document("DLLShowPublicInfo", caption, content, kind, {}, "确定||"));
}

bool WINAPI DLLShowConfirmInfo(const String& caption, const String& text, int kind, int, int) {
    return Confirmed(Document("DLLShowConfirmInfo", caption, text, kind, {}, {}));
}

bool WINAPI DLLShowFXInfo(const String& caption, const String& content, int kind, const String& checkText,
                          const String& buttons, int, int, int) {
    return Confirmed(Document("DLLShowFXInfo", caption, content, kind, checkText, buttons));
}

// The answer is what the user declared: the check text, or else the caption of the button.
bool WINAPI DLLShowFXInfoReturn(String& answer, const String& caption, const String& content, int kind,
                                const String& checkText, const String& buttons, int, int, int) {
    const TDialog dialog = Document("DLLShowFXInfoReturn", caption, content, kind, checkText, buttons);
    if (!Confirmed(dialog)) return false;
    answer = checkText.IsEmpty() ? dialog.Buttons.front().Caption : checkText;
    return true;
}

bool WINAPI DLLShowListInfo(const String& caption, const Intf<IDataList>& list, int kind, const String& checkText,
                            const String& buttons) {
    TStringArray rows;
    for (const auto& row : ItemsOf(list)) rows.push_back(row->GetValue("InfoHint") + " " + row->GetValue("InfoUrl"));
    TDialog dialog = Document("DLLShowListInfo", caption, Join(rows, kLineBreak), kind, checkText, buttons);
    dialog.Details.Set("rows", IntToStr(rows.size()));
    return Confirmed(dialog);
}

void WINAPI SysPopHint(const String& text) { Confirmed({"SysPopHint", "提示", text}); }

void WINAPI ShowLastLoginInfo(const Intf<IAccount>& account, int mode) {
    Confirmed({"ShowLastLoginInfo",
               "上次登录信息",
               account.Try(&IAccount::GetLastLoginText),
               {{"account", account.Try(&IAccount::GetFundAccount)}, {"mode", IntToStr(mode)}}});
}

void WINAPI StartMachineManagerThread(uint8_t flag, const Intf<IAccount>& account) {
    RecordCall("StartMachineManagerThread",
               {{"flag", IntToStr(flag)}, {"account", account.Try(&IAccount::GetFundAccount)}});
}

}  // namespace

HOST_EXPORT_API(DLLShowPublicInfo);
HOST_EXPORT_API(DLLShowConfirmInfo);
HOST_EXPORT_API(DLLShowFXInfo);
HOST_EXPORT_API(DLLShowFXInfoReturn);
HOST_EXPORT_API(DLLShowListInfo);
HOST_EXPORT_API(SysPopHint);
HOST_EXPORT_API(ShowLastLoginInfo);
HOST_EXPORT_API(StartMachineManagerThread);

}  // namespace host
