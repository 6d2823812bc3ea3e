/*
 * Ties an account to the certificate it logs in with, from a file or a USB key, and shows the
 * hints about expiry. A binding looks up the certificate on record for the typed account and
 * passes it on through SetCertInfo, with FCertBound noting that this was done. ReadUsbKey or
 * TakeUsbCertTypes must run before a USB certificate is bound, since they set the types that go
 * with it. CheckBoundCertificate is the second chance when nothing was bound.
 */
#include "forms/shared/uCertBinding.h"

#include <algorithm>

#include "frame/entries/uCertMngEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kDefaultUsbCAName[] = "usb";
constexpr int kDefaultHintDays = 90;
constexpr int kExtendCertificateOperation = 4;

Intf<ICertAccountList> CertAccountsOf(const Intf<IAccount>& account) {
    return OptionsOf(account).Try(&IAccountParam::GetCertAccountList);
}

String CertificateOnRecord(const TLoginInputs& inputs, const String& kind) {
    return CertAccountsOf(inputs.Account)
        .Try(&ICertAccountList::Find, inputs.AccountTypeCode, inputs.AccountText, kind)
        .Try(&ICertAccount::GetCertFile);
}

// Finds a certificate recorded under another account text of the same fund account; the first
// entry that also has the right kind wins.
Intf<ICertAccount> FindByFundAccount(const Intf<IAccount>& account, const String& kind) {
    for (const auto& entry : ItemsOf(CertAccountsOf(account))) {
        if (entry->GetFundAccount() == account->GetFundAccount() && entry->GetKind() == kind) return entry;
    }
    return nullptr;
}

// Copies the found certificate to an entry under the account as typed, so that a later lookup by
// that text need not go through the fund account.
void RecordForTypedAccount(const TLoginInputs& inputs, ICertAccount& known) {
    const auto entry = CertAccountsOf(inputs.Account).Try(&ICertAccountList::Add);
    if (!entry) return;
    entry->SetAccountTypeCode(inputs.Account->GetAccountTypeCode());
    entry->SetAccount(inputs.AccountText);
    entry->SetCertFile(known.GetCertFile());
    entry->SetFundAccount(known.GetFundAccount());
    entry->SetKind(known.GetKind());
    OptionsOf(inputs.Account).Save();
}

String KeyFileOf(const String& certFile) { return ChangeFileExt(certFile, ".key"); }

}  // namespace

void TCertBinding::BindFileCertificate(const TLoginInputs& inputs, const String& caName) {
    // Cleared first, because a binding left from an earlier account would make
    // CheckBoundCertificate skip its search.
    FCertBound = false;
    const String certFile = CertificateOnRecord(inputs, kFileCertKind);
    const String keyFile = KeyFileOf(certFile);
    if (FileExists(certFile) && FileExists(keyFile)) Bind(inputs, caName, certFile, keyFile);
}

void TCertBinding::TakeUsbCertTypes(const Intf<IAccount>& account, const Intf<IConfigItem>& secType) {
    FMobileCertType = OptionsOf(account).Text("MobileCertType");
    FLoginCertType = StrOrDefault(secType.Try(&IConfigItem::GetValue, "LoginCertType"), kDefaultUsbCAName);
}

std::vector<TCertContext> TCertBinding::ReadUsbKey(const Intf<IAccount>& account, const Intf<IConfigItem>& secType,
                                                   int capacity) {
    TakeUsbCertTypes(account, secType);
    // Must come before the key is read, as the call below takes the type back from the account.
    account.Try(&IAccount::SetCertType, secType.Try(&IConfigItem::GetValue, "CertType"));
    std::vector<TCertContext> certs(capacity);
    const int count = CertMngEntry().GetUsbCertContext(account.Try(&IAccount::GetCertType), certs, FMobileCertType);
    // With a capacity of 8, a count of -1 leaves no entries, 3 leaves three and 12 leaves eight.
    certs.resize(std::clamp(count, 0, capacity));
    return certs;
}

bool TCertBinding::BindUsbCertificate(const TLoginInputs& inputs, std::span<const TCertContext> certs) {
    FCertBound = false;
    FUsbCertId = {};
    const String wanted = CertificateOnRecord(inputs, kUsbCertKind);
    const auto cert = std::ranges::find(certs, wanted, [](const auto& each) { return FieldText(each.Identifier); });
    // The empty test matters: with nothing on record, a certificate whose identifier is blank
    // would otherwise match.
    if (wanted.IsEmpty() || cert == certs.end()) return false;
    ChooseUsbCertificate(inputs.Account, *cert);
    ApplyMobileCertInfo(inputs);
    return true;
}

void TCertBinding::ChooseUsbCertificate(const Intf<IAccount>& account, const TCertContext& cert) {
    FUsbCertId = FieldText(cert.Identifier);
    account.Try(&IAccount::SetUsbKeyCertB, FieldText(cert.SubjectName));
    account.Try(&IAccount::SetUsbKeyCertA, FUsbCertId);
}

// Binds the certificate chosen last, so ChooseUsbCertificate has to come first. Calling it again
// passes on a security code that has changed since.
void TCertBinding::ApplyMobileCertInfo(const TLoginInputs& inputs) {
    Bind(inputs, FLoginCertType, FUsbCertId, FMobileCertType);
}

bool TCertBinding::CheckBoundCertificate(const TLoginInputs& inputs, ILoginProcess& process, const String& fileCAName) {
    const bool inFile = inputs.SecType == stFileCert;
    if (FCertBound || (!inFile && inputs.SecType != stMobileCert)) return true;
    // Resets the certificate data so that the account check does not run with what an earlier
    // choice left. The fund account is read only after that check.
    inputs.Account.Try(&IAccount::SetCertInfo, DefaultCertInfo());
    if (!process.CheckAccount()) return false;
    if (const auto known = FindByFundAccount(inputs.Account, inFile ? kFileCertKind : kUsbCertKind)) {
        const String certFile = known->GetCertFile();
        Bind(inputs, inFile ? fileCAName : FLoginCertType, certFile, inFile ? KeyFileOf(certFile) : String());
        RecordForTypedAccount(inputs, *known);
    }
    // Finding no certificate is no failure here; only a failed account check returns false.
    return true;
}

void TCertBinding::Bind(const TLoginInputs& inputs, const String& caName, const String& certFile,
                        const String& keyFile) {
    FCertBound = true;
    inputs.Account.Try(&IAccount::SetCertInfo, TCertInfo{caName, certFile, keyFile, inputs.SecurityCode, {}, {}});
}

void ShowCertificateHints(const Intf<IAccount>& account, const Intf<ILoginProcess>& process, HWND owner,
                          TCertHints variant, const String& mobileCertType) {
    const TSecType type = process->GetSecType();
    if (type != stFileCert && type != stMobileCert) return;
    const TOptions options = OptionsOf(account);
    const int days = CertMngEntry().GetSSLValidDays(account);
    // With the default of 90, both 0 and 90 days give a hint, while 91 and a negative count do
    // not.
    const bool expiresSoon = days >= 0 && days <= options.Number("CertValidDaysHint", kDefaultHintDays);
    if (type == stFileCert && variant == TCertHints::OfferExtension) {
        const String question = Format("您的证书还有%d天即将过期\r\n您是否现在进行证书延期？", days);
        if (expiresSoon && ShowMsg(mkQuestion, question, owner) == IDYES) {
            CertMngEntry().DoCertMng(account, kExtendCertificateOperation, process);
        }
        // Leaves even when nothing was asked, so the plain expiry message never follows the
        // question.
        return;
    }
    if (expiresSoon) ShowMsg(mkInformation, Format(LangText(txtCertExpiresIn), days), owner);
    if (type != stMobileCert) return;
    // The option can switch off the key check for DaysOnly alone; other variants go on to it
    // regardless.
    if (variant == TCertHints::DaysOnly && options.IsOff("UKeyInitPswHint")) return;
    if (!CertMngEntry().CheckKeyState(account, StrOrDefault(mobileCertType, options.Text("MobileCertType")))) {
        ShowMsg(mkInformation, options.TextOr("UsbKeyFirstLoginHint", LangText(txtUsbKeyFirstLogin)), owner);
    }
}
