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
    // A row for each certificate, though only those before the first without identifier are filled.
    explicit TfrmMobileCertSelect(std::span<const TCertContext> certs) : TfrmMultiLang("TFRMMOBILECERTSELECT") {
        btnOK.OnClick = [this] { btnOKClick(); };
        btnCancel.OnClick = [this] { btnCancelClick(); };
        AdGridCert.OnDblClickCell = [this](int col, int row) { AdGridCertDblClickCell(col, row); };

        AdGridCert.SetRowCount(static_cast<int>(certs.size()) + 1);
        for (const TCertContext& cert : certs) {
            if (cert.Identifier[0] == '\0') break;
            const int row = ++FFilledRows;
            AdGridCert.SetCell(0, row, IntToStr(row - 1));
            AdGridCert.SetCell(1, row, FieldText(cert.SubjectName));
            AdGridCert.SetCell(2, row, FieldText(cert.Email));
        }
        AdGridCert.SetRow(1);
    }

    int ChosenIndex() const { return AdGridCert.Row() - 1; }

private:
    void btnOKClick() { Choose(); }
    void btnCancelClick() { Close(); }
    void AdGridCertDblClickCell(int, int) { Choose(); }

    // Neither the title row nor an empty one stands for a certificate.
    void Choose() {
        if (ChosenIndex() >= 0 && ChosenIndex() < FFilledRows) SetModalResult(mrOk);
    }

    TAdvStringGrid& AdGridCert = Get<TAdvStringGrid>("AdGridCert");
    TButton& btnOK = Get<TButton>("btnOK");
    TButton& btnCancel = Get<TButton>("btnCancel");

    int FFilledRows = 0;
};

}  // namespace

std::optional<int> PickCertificate(TForm& owner, std::span<const TCertContext> certs) {
    TfrmMobileCertSelect& picker = owner.Adopt(CreateForm<TfrmMobileCertSelect>(certs));
    const Finally freePicker([&] { owner.FreeComponent(picker); });
    return picker.ShowModal() == mrOk ? std::optional(picker.ChosenIndex()) : std::nullopt;
}
