// The certificate-management and certificate-access libraries. They keep no store: their answers are preset, and their
// operations are "call" events under the names of the exports.
#pragma once

#include <functional>
#include <vector>

#include "frame/intf/uLoginPIntf.h"

namespace host {

struct TUsbCertificate {
    String CertType;
    String Identifier;
    String SubjectName;
    String Email = {};
};

// Starts with what the element Certificates of Broker.xml says: UsbValidDays, SslValidDays and FirmKeyPassword.
struct TCertificates {
    TCertificates();

    // Management
    bool UpdateSucceeds = true;
    bool ManageSucceeds = true;
    bool SmsCheckPasses = true;
    // Runs inside DoCertMng, DoMachineCodeManager and GetSmsPsw, where the library would work with the process.
    std::function<void(const Intf<ILoginProcess>&)> OnProcess;

    // Access
    std::vector<TUsbCertificate> UsbKey;
    int UsbValidDays = 365;
    int SslValidDays = 365;
    int KeyState = 0;                   // 0 is in order
    String SsoPackage = "sso-package";  // empty when none can be made
    bool SsoTokenValid = true;
    String LastError;
    String SsoRequest;  // the last text to be packed; it names the investor, so the transcript does not get it

    // The firm's library, once it is installed: the key password of the default client certificate. It fills the 32
    // bytes of its answer without a terminator, and fails when there is none.
    String FirmKeyPassword;
};

TCertificates& Certificates();

}  // namespace host
