#include "frame/entries/uSysAPIsEntry.h"

String TSysAPIsEntry::GetIPFromInt(int64_t number, int flag) const {
    String ipText;
    Run(api::GetIPFromInt, ipText, number, flag);
    return ipText;
}

Intf<IEventList> TSysAPIsEntry::EventList() {
    if (!FEventList) FEventList = Fetch(api::EventListIntf);
    return FEventList;
}

int SysMessageBox(const String& text, const String& caption, int flags, HWND owner, const String& moreInfoFile,
                  const String& buttons) {
    return SysAPIsEntry().MessageBox(text, caption, flags, owner, moreInfoFile, buttons);
}

int SysMsgBoxMoreInfo(const String& caption, const String& text, const String& moreText, int& value) {
    return SysAPIsEntry().MsgBoxMoreInfo(caption, text, moreText, value);
}

bool SysInputPassword(const String& caption, const String& message, bool check, const String& allowedChars,
                      int minLength, int maxLength, String& password) {
    return SysAPIsEntry().QNInputPassword(caption, message, check, allowedChars, minLength, maxLength, password, "",
                                          false);
}

bool SysInputRSAKey(const String& caption, const String& prompt, String& code1, String& code2) {
    return SysAPIsEntry().QNInputRSAKey(caption, prompt, code1, code2);
}

void SysSoftKeyBoardInput(int left, int right, int top, TEdit* edit, const Intf<IEncodeInfo>& holder,
                          const String& allowedChars) {
    SysAPIsEntry().SoftKeyBoardInputN(left, right, top, edit, holder, allowedChars);
}
