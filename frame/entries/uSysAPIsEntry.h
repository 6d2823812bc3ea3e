// The system-API library: boxes and input dialogs, scaling, and a few utilities.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TSysAPIsEntry : public TDLLEntry<TSysAPIsEntry, kSysAPIsLibrary> {
public:
    int MessageBox(const String& text, const String& caption, int flags, HWND owner, const String& moreInfoFile,
                   const String& buttons) const {
        return Call(api::MessageBox, -1, text, caption, buttons, moreInfoFile, flags, owner);
    }
    int MsgBoxMoreInfo(const String& caption, const String& text, const String& moreText, int& value) const {
        return Call(api::MsgBoxMoreInfo, 0, caption, text, moreText, value);
    }
    bool QNInputPassword(const String& caption, const String& message, bool check, const String& allowedChars,
                         int minLength, int maxLength, String& password, const String& reservedText,
                         bool reservedFlag) const {
        return Call(api::QNInputPassword, false, caption, message, check, allowedChars, minLength, maxLength, password,
                    reservedText, reservedFlag);
    }
    bool QNInputQuery(const String& caption, const String& prompt, String& value, bool masked) const {
        return Call(api::QNInputQuery, false, caption, prompt, value, masked);
    }
    bool QNInputRSAKey(const String& caption, const String& prompt, String& code1, String& code2) const {
        return Call(api::QNInputRSAKey, false, caption, prompt, code1, code2);
    }
    void SoftKeyBoardInputN(int left, int right, int top, TEdit* edit, const Intf<IEncodeInfo>& holder,
                            const String& allowedChars) const {
        Run(api::SoftKeyBoardInputN, left, right, top, edit, holder, allowedChars);
    }
    bool ProtocolConfirm(const String& page, HWND owner, const String& caption, const String& buttons,
                         int flags) const {
        return Call(api::ProtocolConfirm, false, owner, page, caption, buttons, flags);
    }
    void ShowInfoPrompt(const String& caption, const String& text, int width, int height) const {
        Run(api::ShowInfoPrompt, caption, text, width, height);
    }
    bool Scaleby(TForm* form, int ratio) const { return Call(api::Scaleby, false, form, ratio); }
    bool CheckVer(const String& fileName, const String& version) const {
        return Call(api::CheckVer, false, fileName, version);
    }
    bool DoPhoneBind(const String& account) const { return Call(api::DoPhoneBind, false, account); }
    // Throws for a text that the library cannot read.
    TDateTime GetDateTime(const String& text, uint8_t flag) const {
        return Call(api::GetDateTime, TDateTime{}, text, flag);
    }
    String GetIPFromInt(int64_t number, int flag) const;
    int InitDataBase() const { return Call(api::InitDataBase, 0); }
    Intf<IEventList> EventList();

private:
    Intf<IEventList> FEventList;
};

inline TSysAPIsEntry& SysAPIsEntry() { return TSysAPIsEntry::Instance(); }

int SysMessageBox(const String& text, const String& caption, int flags, HWND owner, const String& moreInfoFile,
                  const String& buttons);
int SysMsgBoxMoreInfo(const String& caption, const String& text, const String& moreText, int& value);
bool SysInputPassword(const String& caption, const String& message, bool check, const String& allowedChars,
                      int minLength, int maxLength, String& password);
bool SysInputRSAKey(const String& caption, const String& prompt, String& code1, String& code2);
void SysSoftKeyBoardInput(int left, int right, int top, TEdit* edit, const Intf<IEncodeInfo>& holder,
                          const String& allowedChars);
