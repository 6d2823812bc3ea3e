// The certificate libraries: access to certificates and keys, and the windows that manage them.
#pragma once

#include <span>

#include "frame/core/uDLLEntryBase.h"

class TQNCAEntry : public TDLLEntry<TQNCAEntry, kCertAccessLibrary> {
public:
    // The number of entries written; 0 or below for none.
    int QN_USB_GetCertContext(const String& kindText, std::span<TCertContext> buffer, const String& name) const;
    int QN_USB_GetValidDays(intptr_t handle, const String& text1, const String& text2) const {
        return Call(api::QN_USB_GetValidDays, -1, handle, text2.CStr(), text1.CStr());
    }
    int QN_SSL_GetValidDays(intptr_t handle) const { return Call(api::QN_SSL_GetValidDays, -1, handle); }
    bool QN_CreateSSOPkg(intptr_t handle, const String& text, String& package) const;
    bool QN_GetKeyState(intptr_t handle, const String& text) const {
        return Call(api::QN_GetKeyState, 0, handle, text.CStr()) == 0;
    }
    bool QN_VerifySSOToken(intptr_t handle, const String& token) const {
        return Call(api::QN_VerifySSOToken, -1, handle, token.CStr()) == 0;
    }
    String GetLastErrorText() const { return Call(api::qjc_get_last_error, ""); }
};

inline TQNCAEntry& QNCAEntry() { return TQNCAEntry::Instance(); }

class TCertMngEntry : public TDLLEntry<TCertMngEntry, kCertMngLibrary> {
public:
    // The operation that the account's setting "CertOpIndexDef" names.
    static constexpr int kDefaultOperation = -1;

    bool DoCertUpdate(const Intf<IAccount>& account, bool force, const String& address) const {
        return Call(api::DoCertUpdate, false, account, force, address);
    }
    void DoMachineCodeManager(const Intf<IAccount>& account, const Intf<ILoginProcess>& process) const {
        Run(api::DoMachineCodeManager, account, process);
    }
    bool DoSMSCheck(const Intf<IAccount>& account) const { return Call(api::DoSMSCheck, false, account, 0, false, 0); }
    void GetSmsPsw(const Intf<IAccount>& account, const Intf<ILoginProcess>& process) const {
        Run(api::GetSmsPsw, account, process);
    }
    bool DoCertMng(const Intf<IAccount>& account, int opIndex, const Intf<ILoginProcess>& process) const;

    int GetSSLValidDays(const Intf<IAccount>& account) const;
    bool CheckKeyState(const Intf<IAccount>& account, const String& certType) const;
    int GetUsbCertContext(const String& kindText, std::span<TCertContext> buffer, const String& name) const {
        return QNCAEntry().QN_USB_GetCertContext(kindText, buffer, name);
    }
    // Reads the certificates of each type and answers how many there are in all.
    int ReadUsbCertContexts(const String& kindText, int capacity, std::span<TMultiCert> certs) const;
    String GetCALastError() const { return QNCAEntry().GetLastErrorText(); }
};

inline TCertMngEntry& CertMngEntry() { return TCertMngEntry::Instance(); }
