// The certificates on a USB key (security type 5): reading the key by itself and offering its certificates, the
// certificate that the input check takes, the activation's certificate data, and the record of which certificate
// belongs to which account.
#pragma once

#include <array>
#include <vector>

#include "formex/uExAccounts.h"

struct TUsbKeyControls {
    TComboBox& cbUsbKeyList;
    TLabel& lbUsbKeyList;
    TLabel& lbUsbKeyAccount;
    TLabel& lbUsbSecType;
    TComboBox& cbAccountType;
    TLabel& lbRemAccount;
    TLabel& lbAccount;
    TLabel& lbSecType;
    TCheckBox& cbRemberAccount;
    TLabel& lbCell;
    TImage& imageCheck;
    TEdit& edtAccount;
    TComboBox& cbAccount;
    TComboBox& cbSecType;
    TEdit& edtSecurity;
    TEdit& edtPassword;
    TBitBtn& btnSecurity;
    TBitBtn& btnLogin;
};

// Binds cbUsbKeyList's change.
class TUsbKeys {
public:
    TUsbKeys(TExLogin& login, TExLoginProcess& process, TExSecurity& security, TExAccounts& accounts,
             const TUsbKeyControls& controls, IExWindow& window, TForm& owner);

    // One element per type of "MultiMobileCertType", else of "MobileCertType" (split at ";").
    void LoadMobileCertTypes();
    // Only with "AutoCheckUsbKey": reads the key, and refreshes the list and the layout when what it holds changed.
    void ReadUsbKeyCerts();
    void SetUsbKeyMode(bool on);
    void cbUsbKeyListChange();

    // The certificate choice of the input check, after its password checks. False fails the check; a cancelled
    // picker fails it without a message.
    bool ChooseCertificate();
    // The activation road: the chosen certificate with the typed password. Always true.
    bool ApplyUsbKeyCertInfo();
    // After the account check of the activation road: the records of the fund account take the certificate, or are
    // emptied when the activation failed.
    void StoreAccountLoginData(bool activated);

private:
    String DisplayText(const TCertContext& cert) const;  // GetDelimitedField of the subject
    bool ListChanged(int count) const;
    // The type of a list item, and the certificate of that type that it shows. A key may list its certificates in
    // another order than when the list was filled, so the item's place says nothing. Null for no such item.
    const TMultiCert* RecordOfItem(int item) const;
    const TCertContext* GetCertEntry(int item) const;
    TLoginInputs Inputs() const;  // the typed account and the certificate password, for the binding

    TExLogin& FLogin;
    TExLoginProcess& FProcess;
    TExSecurity& FSecurity;
    TExAccounts& FAccounts;
    TUsbKeyControls FControls;
    IExWindow& FWindow;
    TForm& FOwner;  // of the certificate picker
    std::vector<TMultiCert> FMultiCerts;
    std::array<TCertContext, TMultiCert::kCapacity> FUsbCertContexts{};
};

// The fields of `text` split at `separator` whose 1-based numbers "CNSegmentCombine" lists, joined by the separator in
// its order; the list ends at its first entry that is no number above 0. All of `text` for an empty list.
String GetDelimitedField(const String& text, const String& separator, const String& combine);
