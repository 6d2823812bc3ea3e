#include "host/libs/uCertificates.h"

#include <algorithm>

#include "frame/intf/uHostExports.h"
#include "host/libs/uBrokerFile.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = -1;

void RecordAccountCall(const String& operation, const Intf<IAccount>& account, TFieldList arguments = {}) {
    arguments.Set("account", account.Try(&IAccount::GetFundAccount));
    RecordCall(operation, std::move(arguments));
}

void WorkWith(const Intf<ILoginProcess>& process) {
    if (Certificates().OnProcess) Certificates().OnProcess(process);
}

bool WINAPI DoCertUpdate(const Intf<IAccount>& account, bool force, const String& address) {
    RecordAccountCall("DoCertUpdate", account, {{"force", BoolFlagText[force]}, {"address", address}});
    return Certificates().UpdateSucceeds;
}

void WINAPI DoMachineCodeManager(const Intf<IAccount>& account, const Intf<ILoginProcess>& process) {
    RecordAccountCall("DoMachineCodeManager", account);
    WorkWith(process);
}

bool WINAPI DoSMSCheck(const Intf<IAccount>& account, int, bool, int) {
    RecordAccountCall("DoSMSCheck", account);
    return Certificates().SmsCheckPasses;
}

void WINAPI GetSmsPsw(const Intf<IAccount>& account, const Intf<ILoginProcess>& process) {
    RecordAccountCall("GetSmsPsw", account);
    WorkWith(process);
}

bool WINAPI DoCertMng(const Intf<IAccount>& account, int opIndex, const Intf<ILoginProcess>& process) {
    RecordAccountCall("DoCertMng", account, {{"opIndex", IntToStr(opIndex)}});
    WorkWith(process);
    return Certificates().ManageSucceeds;
}

int QN_USB_GetCertContext(int kind, const char* name, TCertContext* buffer, int capacity) {
    RecordCall("QN_USB_GetCertContext", {{"kind", IntToStr(kind)}, {"name", name}, {"capacity", IntToStr(capacity)}});
    int count = 0;
    for (const TUsbCertificate& certificate : Certificates().UsbKey) {
        if (count >= capacity || !SameText(certificate.CertType, name)) continue;
        TCertContext& context = buffer[count++] = {};
        FillField(context.Identifier, certificate.Identifier);
        FillField(context.SubjectName, certificate.SubjectName);
        FillField(context.Email, certificate.Email);
    }
    return count;
}

int QN_USB_GetValidDays(intptr_t, const char* text2, const char* text1) {
    RecordCall("QN_USB_GetValidDays", {{"text2", text2}, {"text1", text1}});
    return Certificates().UsbValidDays;
}

int QN_SSL_GetValidDays(intptr_t handle) {
    RecordCall("QN_SSL_GetValidDays", {{"handle", IntToStr(handle)}});
    return Certificates().SslValidDays;
}

int QN_CreateSSOPkg(intptr_t, const char* text, char* buffer, int& length) {
    RecordCall("QN_CreateSSOPkg");
    Certificates().SsoRequest = text;
    const String& package = Certificates().SsoPackage;
    if (package.IsEmpty() || package.Length() > length) return kFailed;
    std::ranges::copy(package, buffer);
    length = package.Length();
    return kDone;
}

int QN_GetKeyState(intptr_t, const char* certType) {
    RecordCall("QN_GetKeyState", {{"certType", certType}});
    return Certificates().KeyState;
}

int QN_VerifySSOToken(intptr_t, const char* token) {
    RecordCall("QN_VerifySSOToken", {{"token", token}});
    return Certificates().SsoTokenValid ? kDone : kFailed;
}

const char* qjc_get_last_error() { return Certificates().LastError.CStr(); }

}  // namespace

TCertificates::TCertificates() {
    for (const TBrokerElement& certificates : TBrokerElement::Load().Children("Certificates")) {
        certificates.Allow({"UsbValidDays", "SslValidDays", "FirmKeyPassword"});
        UsbValidDays = certificates.Number("UsbValidDays", UsbValidDays);
        SslValidDays = certificates.Number("SslValidDays", SslValidDays);
        FirmKeyPassword = certificates.Optional("FirmKeyPassword");
    }
}

TCertificates& Certificates() { return Session<TCertificates>(); }

HOST_EXPORT_API(DoCertUpdate);
HOST_EXPORT_API(DoMachineCodeManager);
HOST_EXPORT_API(DoSMSCheck);
HOST_EXPORT_API(GetSmsPsw);
HOST_EXPORT_API(DoCertMng);
HOST_EXPORT_API(QN_USB_GetCertContext);
HOST_EXPORT_API(QN_USB_GetValidDays);
HOST_EXPORT_API(QN_SSL_GetValidDays);
HOST_EXPORT_API(QN_CreateSSOPkg);
HOST_EXPORT_API(QN_GetKeyState);
HOST_EXPORT_API(QN_VerifySSOToken);
HOST_EXPORT_API(qjc_get_last_error);

}  // namespace host
