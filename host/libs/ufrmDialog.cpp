#include "host/libs/ufrmDialog.h"

#include <algorithm>

#include "runtime/base/uConvert.h"
#include "runtime/ui/uButtons.h"
#include "runtime/ui/uLabel.h"

namespace host {
namespace {

constexpr int kMargin = 16;
constexpr int kGap = 10;
constexpr int kBoxWidth = 340;
constexpr int kPageWidth = 560;
constexpr int kPageHeight = 260;
constexpr int kRowHeight = 21;
constexpr int kInputLabelWidth = 110;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kCaptionByteWidth = 6;

// A text of many lines to read and scroll.
class TPageView : public TEdit {
protected:
    void CreateParams(TCreateParams& params) override {
        TEdit::CreateParams(params);
        params.Style = (params.Style & ~ES_AUTOHSCROLL) | ES_MULTILINE | WS_VSCROLL;
    }
};

}  // namespace

TfrmDialog::TfrmDialog(TDialog dialog)
    : FDialog(std::move(dialog)), FContentWidth(FDialog.Page.IsEmpty() ? kBoxWidth : kPageWidth), FNextTop(kMargin) {
    SetName("frm" + FDialog.Name);
    SetCaption(FDialog.Caption);
    SetBorderStyle(bsDialog);
    Position = poScreenCenter;
    AddText();
    AddPage();
    AddInputs();
    AddCheckBox();
    AddButtons();
    SetClientSize(FContentWidth + 2 * kMargin, FNextTop + kButtonHeight + kMargin);
}

void TfrmDialog::Place(TControl& control, int height) {
    control.SetBounds(kMargin, FNextTop, FContentWidth, height);
    FNextTop += height + kGap;
}

void TfrmDialog::AddText() {
    if (FDialog.Text.IsEmpty()) return;
    const TWindowDC screen;
    const SIZE extent = TCanvas(screen).TextExtent(FDialog.Text, Font(), DT_NOPREFIX | DT_WORDBREAK, FContentWidth);
    FContentWidth = std::clamp<int>(extent.cx, FContentWidth, kPageWidth);
    TLabel& label = Add<TLabel>("lbText");
    label.SetAutoSize(false);
    label.SetWordWrap(true);
    label.SetCaption(FDialog.Text);
    Place(label, extent.cy + kGap);
}

void TfrmDialog::AddPage() {
    if (FDialog.Page.IsEmpty()) return;
    TEdit& page = Add<TPageView>("edtPage");
    page.SetReadOnly(true);
    page.TabStop = false;
    page.SetText(PageText(FDialog.Page));
    Place(page, kPageHeight);
}

void TfrmDialog::AddInputs() {
    for (const TDialogInput& input : FDialog.Inputs) {
        TLabel& label = Add<TLabel>();
        label.SetCaption(input.Label);
        label.SetBounds(kMargin, FNextTop + (kRowHeight - label.Height()) / 2, label.Width(), label.Height());

        TEdit& edit = Add<TEdit>(Format("edtInput%d", FEdits.size() + 1));
        edit.SetPasswordChar(input.Masked ? '*' : '\0');
        edit.SetText(input.Text);
        edit.SetBounds(kMargin + kInputLabelWidth, FNextTop, FContentWidth - kInputLabelWidth, kRowHeight);
        FEdits.push_back(&edit);
        FNextTop += kRowHeight + kGap;
    }
    if (!FDialog.Objection) return;
    TLabel& objection = Add<TLabel>("lbObjection");
    objection.SetFontColor(clRed);
    Place(objection, objection.Height());
}

void TfrmDialog::AddCheckBox() {
    if (FDialog.CheckText.IsEmpty()) return;
    TCheckBox& box = Add<TCheckBox>("chkAgree");
    box.SetCaption(FDialog.CheckText);
    box.OnClick = [this, &box] {
        FDialog.Checked = box.Checked();
        Get<TButton>("btn1").SetEnabled(FDialog.Checked || !FDialog.CheckRequired);
    };
    Place(box, kRowHeight);
}

void TfrmDialog::AddButtons() {
    const int count = static_cast<int>(FDialog.Buttons.size());
    int width = kButtonWidth;
    for (const TDialogButton& button : FDialog.Buttons) {
        width = std::max(width, button.Caption.Length() * kCaptionByteWidth + kMargin);
    }
    FContentWidth = std::max(FContentWidth, count * (width + kGap) - kGap);
    for (int i = 0; i < count; ++i) {
        TButton& button = Add<TButton>(Format("btn%d", i + 1));
        button.SetCaption(FDialog.Buttons[i].Caption);
        button.SetBounds(kMargin + FContentWidth + kGap - (count - i) * (width + kGap), FNextTop, width, kButtonHeight);
        button.Cancel = i == count - 1 && (i > 0 || !FDialog.CheckRequired);
        if (i > 0) button.ModalResult = FDialog.Buttons[i].Id;
    }
    TButton& first = Get<TButton>("btn1");
    first.Default = true;
    first.SetEnabled(!FDialog.CheckRequired);
    first.OnClick = [this] { Agree(); };
}

void TfrmDialog::Agree() {
    for (size_t i = 0; i < FEdits.size(); ++i) FDialog.Inputs[i].Text = FEdits[i]->Text();
    if (const String objection = FDialog.Objection ? FDialog.Objection(FDialog) : String(); !objection.IsEmpty()) {
        Get<TLabel>("lbObjection").SetCaption(objection);
        return;
    }
    Agreed();
    SetModalResult(FDialog.AgreeId());
}

}  // namespace host
