// The settings library: the information and confirmation windows that follow a login. False means not confirmed.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TSettingEntry : public TDLLEntry<TSettingEntry, kSettingLibrary> {
public:
    bool DLLShowPublicInfo(const String& caption, const String& content, int kind) const {
        return Call(api::DLLShowPublicInfo, false, caption, content, kind);
    }
    bool DLLShowConfirmInfo(const String& caption, const String& text, int kind) const {
        return Call(api::DLLShowConfirmInfo, false, caption, text, kind, 0, 0);
    }
    bool DLLShowFXInfoReturn(String& answer, const String& caption, const String& content, int kind,
                             const String& checkText, const String& buttons) const {
        return Call(api::DLLShowFXInfoReturn, false, answer, caption, content, kind, checkText, buttons, 0, 0, 0);
    }
    bool DLLShowFXInfo(const String& caption, const String& content, int kind, const String& checkText,
                       const String& buttons) const {
        return Call(api::DLLShowFXInfo, false, caption, content, kind, checkText, buttons, 0, 0, 0);
    }
    bool DLLShowListInfo(const String& caption, const Intf<IDataList>& list, int kind, const String& checkText,
                         const String& buttons) const {
        return Call(api::DLLShowListInfo, false, caption, list, kind, checkText, buttons);
    }
    void SysPopHint(const String& text) const {
        if (!text.IsEmpty()) Run(api::SysPopHint, text);
    }
    void ShowLastLoginInfo(const Intf<IAccount>& account, int mode) const {
        Run(api::ShowLastLoginInfo, account, mode);
    }
    void StartMachineManagerThread(uint8_t flag, const Intf<IAccount>& account) const {
        Run(api::StartMachineManagerThread, flag, account);
    }
};

inline TSettingEntry& SettingEntry() { return TSettingEntry::Instance(); }
