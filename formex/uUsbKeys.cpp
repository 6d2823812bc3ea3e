#include "formex/uUsbKeys.h"

#include <algorithm>

#include "forms/ufrmMobileCertSelect.h"
#include "frame/entries/uCertMngEntry.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"

namespace {

// The certificate library reads the key by this kind of request.
constexpr char kUsbKeyKind[] = "1";
constexpr char kTypeSeparator[] = ";";

int CountOf(const TMultiCert& record) { return std::clamp(record.CertCount, 0, TMultiCert::kCapacity); }

Intf<ICertAccountList> CertAccountsOf(const TOptions& options) {
    return options.Try(&IAccountParam::GetCertAccountList);
}

char SeparatorOf(const TOptions& options) {
    const String separator = options.Text("CNSplit");
    return separator.IsEmpty() ? '\0' : separator.CStr()[0];
}

}  // namespace

String GetDelimitedField(const String& text, const String& separator, const String& combine) {
    if (combine.IsEmpty()) return text;
    const std::vector<String> fields = text.Split(separator);
    TStringArray chosen;
    for (const String& entry : combine.Split(",")) {
        const int number = StrToIntDef(entry.Trimmed(), 0);
        if (number <= 0) break;
        chosen.push_back(number <= int(fields.size()) ? fields[number - 1] : String());
    }
    return Join(chosen, separator);
}

TUsbKeys::TUsbKeys(TExLogin& login, TExLoginProcess& process, TExSecurity& security, TExAccounts& accounts,
                   const TUsbKeyControls& controls, IExWindow& window, TForm& owner)
    : FLogin(login),
      FProcess(process),
      FSecurity(security),
      FAccounts(accounts),
      FControls(controls),
      FWindow(window),
      FOwner(owner) {
    FControls.cbUsbKeyList.OnChange = [this] { cbUsbKeyListChange(); };
}

void TUsbKeys::LoadMobileCertTypes() {
    const TOptions options = FLogin.Options();
    const String types = options.TextOr("MultiMobileCertType", options.Text("MobileCertType"));
    FMultiCerts.clear();
    if (!types.Contains(kTypeSeparator)) {
        FMultiCerts.push_back({.CertType = types});
        return;
    }
    for (const String& type : types.Split(kTypeSeparator)) FMultiCerts.push_back({.CertType = type});
}

void TUsbKeys::ReadUsbKeyCerts() {
    const TOptions options = FLogin.Options();
    if (!options.IsOn("AutoCheckUsbKey")) return;
    FLogin.FAccount.Try(&IAccount::SetCertType, FProcess.SecTypeItem().Try(&IConfigItem::GetValue, "CertType"));
    const int count = CertMngEntry().ReadUsbCertContexts(kUsbKeyKind, TMultiCert::kCapacity, FMultiCerts);
    TComboBox& list = FControls.cbUsbKeyList;
    if (count > 0 && !ListChanged(count)) return;
    if (count <= 0 && list.ItemCount() == 0) return;

    const String kept = list.Text();
    list.Clear();
    SetUsbKeyMode(count > 0);
    for (size_t record = 0; record < FMultiCerts.size(); ++record) {
        for (int i = 0; i < CountOf(FMultiCerts[record]); ++i) {
            list.AddItem(DisplayText(FMultiCerts[record].Certs[i]), intptr_t(record));
        }
    }
    if (list.ItemCount() == 0) return;
    list.SetItemIndex(std::max(list.IndexOf(kept), 0));
    cbUsbKeyListChange();
}

bool TUsbKeys::ListChanged(int count) const {
    const TComboBox& list = FControls.cbUsbKeyList;
    if (list.ItemCount() != count) return true;
    for (const TMultiCert& record : FMultiCerts) {
        for (int i = 0; i < CountOf(record); ++i) {
            if (list.IndexOf(DisplayText(record.Certs[i])) < 0) return true;
        }
    }
    return false;
}

String TUsbKeys::DisplayText(const TCertContext& cert) const {
    const TOptions options = FLogin.Options();
    return GetDelimitedField(FieldText(cert.SubjectName), options.Text("CNSplit"), options.Text("CNSegmentCombine"));
}

void TUsbKeys::SetUsbKeyMode(bool on) {
    FLogin.FUsbKeyAutoSelected = on;
    const TUsbKeyControls& c = FControls;
    for (TControl* control :
         std::initializer_list<TControl*>{&c.cbUsbKeyList, &c.lbUsbKeyList, &c.lbUsbKeyAccount, &c.lbUsbSecType}) {
        control->SetVisible(on);
    }
    for (TControl* control :
         std::initializer_list<TControl*>{&c.cbAccountType, &c.lbRemAccount, &c.lbAccount, &c.lbSecType,
                                          &c.cbRemberAccount, &c.lbCell, &c.imageCheck}) {
        control->SetVisible(!on);
    }
    FSecurity.FillSecurityMask({});
    c.edtSecurity.SetPasswordChar(on ? kMaskChar : '\0');
    c.btnSecurity.SetVisible(on);
    if (on) {
        c.edtSecurity.SetMaxLength(FProcess.SecurityMaxLength());
        FSecurity.SelectSecTypeByCode(stMobileCert);
    } else {
        c.cbSecType.SetItemIndex(0);
        c.edtSecurity.SetMaxLength(FProcess.SecurityMaxLength());
        FSecurity.cbSecTypeChange();
    }
    c.edtAccount.SetEnabled(!on);
    c.cbAccount.SetEnabled(!on);
    c.cbSecType.SetEnabled(!on);
}

void TUsbKeys::cbUsbKeyListChange() {
    const TComboBox& list = FControls.cbUsbKeyList;
    if (list.ItemIndex() == TComboBox::kNoItem) return;
    const TOptions options = FLogin.Options();
    const String text = list.ItemText(list.ItemIndex());
    const int segment = StrToIntDef(options.Text("CNAccountSegment"), 1);
    const char separator = SeparatorOf(options);
    FAccounts.ShowAccount(separator ? GetSepField(separator, text, segment) : text);
    if (FControls.edtPassword.CanFocus()) FControls.edtPassword.SetFocus();
}

const TMultiCert* TUsbKeys::RecordOfItem(int item) const {
    const TComboBox& list = FControls.cbUsbKeyList;
    if (item < 0 || item >= list.ItemCount()) return nullptr;
    const auto record = size_t(list.ItemObject(item));
    return record < FMultiCerts.size() ? &FMultiCerts[record] : nullptr;
}

const TCertContext* TUsbKeys::GetCertEntry(int item) const {
    const TMultiCert* record = RecordOfItem(item);
    if (!record) return nullptr;
    const String text = FControls.cbUsbKeyList.ItemText(item);
    const auto certs = std::span(record->Certs).first(CountOf(*record));
    const auto named = std::ranges::find(certs, text, [this](const TCertContext& cert) { return DisplayText(cert); });
    return named != certs.end() ? &*named : nullptr;
}

bool TUsbKeys::ChooseCertificate() {
    const Intf<IAccount>& account = FLogin.FAccount;
    TCertBinding& binding = FLogin.FCertBinding;
    const Intf<IConfigItem> secType = FProcess.SecTypeItem();
    const TLoginInputs inputs = Inputs();

    if (FLogin.FUsbKeyAutoSelected) {
        // Each read refills the list when the key holds other certificates, so only a list without a choice names none.
        const int item = FControls.cbUsbKeyList.ItemIndex();
        const TMultiCert* record = RecordOfItem(item);
        const TCertContext* cert = GetCertEntry(item);
        if (!record || !cert) {
            ShowMsg(mkWarning, "请选择证书", FWindow.WindowHandle());
            return false;
        }
        // The login takes the chosen certificate's type; the cell keeps the list of types.
        binding.TakeUsbCertTypes(account, secType);
        binding.UseMobileCertType(record->CertType);
        binding.ChooseUsbCertificate(account, *cert);
        binding.ApplyMobileCertInfo(inputs);
        account.Try(&IAccount::SetCertType, binding.MobileCertType());
        return true;
    }

    std::span<const TCertContext> certs;
    {
        FWindow.SetStatusText("正在读取移动证书");
        FControls.btnLogin.SetEnabled(false);
        const Finally ready([&] {
            FControls.btnLogin.SetEnabled(true);
            FWindow.SetStatusText({});
        });
        const std::vector<TCertContext> read = binding.ReadUsbKey(account, secType, TMultiCert::kCapacity);
        std::ranges::copy(read, FUsbCertContexts.begin());
        certs = std::span(FUsbCertContexts).first(read.size());
    }
    if (certs.empty()) {
        ShowMsg(mkWarning, CertMngEntry().GetCALastError(), FWindow.WindowHandle());
        return false;
    }
    if (binding.BindUsbCertificate(inputs, certs)) return true;

    std::optional<int> chosen;
    if (certs.size() == 1) {
        chosen = 0;
    } else {
        const String part = "_" + FLogin.RealAccount().Trimmed() + "_";
        const auto named =
            std::ranges::find_if(certs, [&](const auto& c) { return FieldText(c.SubjectName).Contains(part); });
        chosen = named != certs.end() ? std::optional(int(named - certs.begin())) : PickCertificate(FOwner, certs);
    }
    if (!chosen || *chosen < 0 || *chosen >= int(certs.size())) return false;
    binding.ChooseUsbCertificate(account, certs[*chosen]);
    return true;
}

bool TUsbKeys::ApplyUsbKeyCertInfo() {
    FLogin.FCertBinding.ApplyMobileCertInfo(Inputs());
    return true;
}

void TUsbKeys::StoreAccountLoginData(bool activated) {
    const Intf<IAccount>& account = FLogin.FAccount;
    const TOptions options = FLogin.Options();
    const Intf<ICertAccountList> entries = CertAccountsOf(options);
    const String fundAccount = account.Try(&IAccount::GetFundAccount);
    const String certFile = account ? account->GetCertInfo().CertFile : String();
    // Emptying takes an entry out of the list: the matching ones are gathered first.
    for (const auto& entry : ItemsOf(entries)) {
        if (entry->GetFundAccount() != fundAccount || entry->GetKind() != kUsbCertKind) continue;
        if (activated) {
            entry->SetCertFile(certFile);
        } else {
            entry->Clear();
        }
    }
    const String typeCode = account.Try(&IAccount::GetAccountTypeCode);
    if (activated && !entries.Try(&ICertAccountList::Find, typeCode, FLogin.RealAccount(), kUsbCertKind)) {
        if (const auto entry = entries.Try(&ICertAccountList::Add)) {
            entry->SetAccountTypeCode(typeCode);
            entry->SetAccount(FLogin.RealAccount());
            entry->SetCertFile(certFile);
            entry->SetFundAccount(fundAccount);
            entry->SetKind(kUsbCertKind);
        }
    }
    options.Save();
}

TLoginInputs TUsbKeys::Inputs() const {
    return {.Account = FLogin.FAccount,
            .AccountTypeCode = FProcess.AccountTypeCode(),
            .AccountText = FLogin.RealAccount(),
            .SecurityCode = FLogin.FCheckCodeInfo->GetText()};
}
