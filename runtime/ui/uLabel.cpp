#include "runtime/ui/uLabel.h"

#include "runtime/ui/uLayout.h"

namespace {

const TLayoutClass<TLabel> kLabelClass("TLabel");

// Measuring needs a device context, but not that of a window.
const TBitmap& MeasuringSurface() {
    static const TBitmap surface(1, 1);
    return surface;
}

}  // namespace

void TLabel::SetAutoSize(bool value) {
    FAutoSize = value;
    Adjust();
}

void TLabel::SetWordWrap(bool value) {
    FWordWrap = value;
    Adjust();
}

void TLabel::SetAlignment(TAlignment value) {
    FAlignment = value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
    FLayout = value;
    Invalidate();
}

void TLabel::SetTransparent(bool value) {
    FTransparent = value;
    Invalidate();
}

UINT TLabel::TextFormat() const {
    // DT_EDITCONTROL also breaks a run of Chinese characters, which has no blanks.
    return DT_NOPREFIX | DT_EXPANDTABS | TextFormatOf(FAlignment) | (FWordWrap ? DT_WORDBREAK | DT_EDITCONTROL : 0);
}

void TLabel::Adjust() {
    if (!IsLoading()) FitText();
    Invalidate();
}

void TLabel::FitText() {
    if (!FAutoSize) return;
    // An empty label is as high as one line.
    const SIZE extent =
        MeasuringSurface().Canvas().TextExtent(Text().IsEmpty() ? " " : Text(), Font(), TextFormat(), Width());
    const int width = FWordWrap ? Width() : extent.cx;
    SetBounds(FAlignment == taRightJustify ? Left() + Width() - width : Left(), Top(), width, extent.cy);
}

void TLabel::Paint(const TCanvas& canvas) {
    RECT area = ClientRect();
    if (!FTransparent) canvas.FillRect(area, Color());
    if (FLayout != tlTop) {
        const int spare = Height() - canvas.TextExtent(Text(), Font(), TextFormat(), Width()).cy;
        area.top = FLayout == tlCenter ? spare / 2 : spare;
    }
    TFont font = Font();
    if (!Enabled()) font.Color = clGrayText;
    canvas.TextRect(area, Text(), font, TextFormat());
}

const TProperty* TLabel::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TLabel::AutoSize, &TLabel::SetAutoSize>("AutoSize"),
        Published<&TLabel::WordWrap, &TLabel::SetWordWrap>("WordWrap"),
        Published<&TLabel::Alignment, &TLabel::SetAlignment>("Alignment", kAlignmentNames),
        Published<&TLabel::Layout, &TLabel::SetLayout>("Layout", "tlTop tlCenter tlBottom"),
        Published<&TLabel::Transparent, &TLabel::SetTransparent>("Transparent"),
    };
    return FindIn(kProperties, name, TControl::FindProperty(name));
}
