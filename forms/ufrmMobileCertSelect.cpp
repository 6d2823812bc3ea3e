#include "forms/ufrmMobileCertSelect.h"

#include "frame/services/ufrmMultiLang.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uButtons.h"
#include "runtime/ui/uStringGrid.h"

namespace {

class TfrmMobileCertSelect : public TfrmMultiLang {
public:
    explicit TfrmMobileCertSelect(std::span<const TCertContext> certs) : TfrmMultiLang("TFRMMOBILECERTSELECT") {
        btnOK.OnClick = [this] { Choose(); };
        btnCancel.OnClick = [this] { Close(); };
        AdGridCert.OnDblClickCell = [this](int, int) { Choose(); };

        for (const TCertContext& cert : certs) {
            if (cert.Identifier[0] == '\0') break;
            const int row = AdGridCert.AddRow();
            AdGridCert.SetCell(0, row, IntToStr(row - 1));
            AdGridCert.SetCell(1, row, FieldText(cert.SubjectName));
            AdGridCert.SetCell(2, row, FieldText(cert.Email));
        }
        if (AdGridCert.RowCount() > 1) AdGridCert.SetRow(1);
    }

    int ChosenIndex() const { return AdGridCert.Row() - 1; }

private:
    void Choose() {
        if (ChosenIndex() >= 0) SetModalResult(mrOk);
    }

    TAdvStringGrid& AdGridCert = Get<TAdvStringGrid>("AdGridCert");
    TButton& btnOK = Get<TButton>("btnOK");
    TButton& btnCancel = Get<TButton>("btnCancel");
};

}  // namespace

std::optional<int> PickCertificate(TForm& owner, std::span<const TCertContext> certs) {
    TfrmMobileCertSelect& picker = owner.Adopt(CreateForm<TfrmMobileCertSelect>(certs));
    const Finally freePicker([&] { owner.FreeComponent(picker); });
    return picker.ShowModal() == mrOk ? std::optional(picker.ChosenIndex()) : std::nullopt;
}
