#include "frame/entries/uCertMngEntry.h"

#include <algorithm>

#include "runtime/base/uConvert.h"

namespace {

constexpr int kPackageCapacity = 8192;

intptr_t SslHandleOf(const Intf<IAccount>& account) {
    return account.Try(&IAccount::GetConnection).Try(&IAsyncTCPClient::GetSslHandle);
}

}  // namespace

int TQNCAEntry::QN_USB_GetCertContext(const String& kindText, std::span<TCertContext> buffer,
                                      const String& name) const {
    const int capacity = static_cast<int>(buffer.size());
    const int count =
        Call(api::QN_USB_GetCertContext, -1, StrToIntDef(kindText, 0), name.CStr(), buffer.data(), capacity);
    return std::min(count, capacity);
}

bool TQNCAEntry::QN_CreateSSOPkg(intptr_t handle, const String& text, String& package) const {
    const auto create = GetEntryProc(api::QN_CreateSSOPkg);
    if (!create) return false;

    String buffer(kPackageCapacity, '\0');
    int length = kPackageCapacity;
    const bool created = create(handle, text.CStr(), buffer.MutableData(), length) == 0;
    package = created ? buffer.Left(length) : String();
    return created;
}

bool TCertMngEntry::DoCertMng(const Intf<IAccount>& account, int opIndex, const Intf<ILoginProcess>& process) const {
    if (opIndex == kDefaultOperation) {
        const String setting = account.Try(&IAccount::GetParam).Try(&IAccountParam::GetParamValue, "CertOpIndexDef");
        opIndex = StrToIntDef(setting, kDefaultOperation);
    }
    return Call(api::DoCertMng, false, account, opIndex, process);
}

int TCertMngEntry::GetSSLValidDays(const Intf<IAccount>& account) const {
    return QNCAEntry().QN_SSL_GetValidDays(SslHandleOf(account));
}

bool TCertMngEntry::CheckKeyState(const Intf<IAccount>& account, const String& certType) const {
    return QNCAEntry().QN_GetKeyState(SslHandleOf(account), certType);
}

int TCertMngEntry::ReadUsbCertContexts(const String& kindText, int capacity, std::span<TMultiCert> certs) const {
    const size_t room = std::clamp(capacity, 0, TMultiCert::kCapacity);
    int total = 0;
    for (TMultiCert& cert : certs) {
        const int count = GetUsbCertContext(kindText, {cert.Certs, room}, cert.CertType);
        cert.CertCount = count;
        total += std::max(count, 0);
    }
    return total;
}
