// Finding the certificate that belongs to a login, in a file or on a USB key, and handing it to the account.
#pragma once

#include <span>
#include <vector>

#include "forms/shared/uLoginInputs.h"

// The certificate's password is the security code of the inputs.
class TCertBinding {
public:
    // The account has the certificate data for this login.
    bool IsBound() const { return FCertBound; }

    // Takes the file certificate that is on record for the typed account, if its files exist.
    void BindFileCertificate(const TLoginInputs& inputs, const String& caName);

    // Takes the certificate types that the security type and the cell name, without reading the key.
    void TakeUsbCertTypes(const Intf<IAccount>& account, const Intf<IConfigItem>& secType);
    // The cell's certificate type, which is also the key file of a USB-key certificate.
    const String& MobileCertType() const { return FMobileCertType; }
    // The type of the certificate chosen from a key that holds several types, in place of the cell's list.
    void UseMobileCertType(const String& type) { FMobileCertType = type; }
    // TakeUsbCertTypes, then reads the key for them, at most `capacity` certificates.
    std::vector<TCertContext> ReadUsbKey(const Intf<IAccount>& account, const Intf<IConfigItem>& secType, int capacity);
    // Takes the certificate that is on record for the typed account. False when the key does not hold it.
    bool BindUsbCertificate(const TLoginInputs& inputs, std::span<const TCertContext> certs);
    void ChooseUsbCertificate(const Intf<IAccount>& account, const TCertContext& cert);
    void ApplyMobileCertInfo(const TLoginInputs& inputs);  // binds the chosen one

    // For an unbound certificate login: has the server name the fund account, and takes that account's certificate,
    // which is put on record for the typed account too. False when the server refuses the account.
    bool CheckBoundCertificate(const TLoginInputs& inputs, ILoginProcess& process, const String& fileCAName);

private:
    void Bind(const TLoginInputs& inputs, const String& caName, const String& certFile, const String& keyFile);

    bool FCertBound = false;
    String FUsbCertId;
    String FMobileCertType;
    String FLoginCertType;
};

// How a window hints after a certificate login.
enum class TCertHints {
    OfferExtension,  // a file certificate near its expiry offers the extension
    DaysOnly,        // both kinds tell the days left; "UKeyInitPswHint" "0" leaves out the USB key's first-use hint
};

// After a certificate login: warns of an expiry that is near, and of a USB key that is used for the first time. The
// key's state is asked for the certificate type of the login, by default the cell's.
void ShowCertificateHints(const Intf<IAccount>& account, const Intf<ILoginProcess>& process, HWND owner,
                          TCertHints variant = TCertHints::OfferExtension, const String& mobileCertType = {});
