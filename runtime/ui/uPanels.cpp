#include "runtime/ui/uPanels.h"

#include "runtime/ui/uLayout.h"

namespace {

const TLayoutClass<TPanel> kPanelClass("TPanel");
const TLayoutClass<TTransPanel> kTransPanelClass("TTransPanel");

}  // namespace

void TPanel::SetAlignment(TAlignment value) {
    FAlignment = value;
    Invalidate();
}

void TPanel::SetBevelOuter(TBevel value) {
    FBevelOuter = value;
    Realign();
    Invalidate();
}

RECT TPanel::AlignArea() const {
    RECT area = TWinControl::AlignArea();
    if (FBevelOuter != bvNone) InflateRect(&area, -1, -1);
    return area;
}

void TPanel::Paint(const TCanvas& canvas) {
    PaintBackground(canvas);
    RECT edge = ClientRect();
    if (FBevelOuter == bvRaised) DrawEdge(canvas.Handle(), &edge, BDR_RAISEDINNER, BF_RECT);
    if (FBevelOuter == bvLowered) DrawEdge(canvas.Handle(), &edge, BDR_SUNKENOUTER, BF_RECT);
    if (Text().IsEmpty()) return;
    canvas.TextRect(AlignArea(), Text(), Font(), DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | TextFormatOf(FAlignment));
}

void TPanel::PaintBackground(const TCanvas& canvas) { TWinControl::Paint(canvas); }

const TProperty* TPanel::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TPanel::Alignment, &TPanel::SetAlignment>("Alignment", kAlignmentNames),
        Published<&TPanel::BevelOuter, &TPanel::SetBevelOuter>("BevelOuter", "bvNone bvLowered bvRaised bvSpace"),
    };
    return FindIn(kProperties, name, TWinControl::FindProperty(name));
}

void TTransPanel::PaintBackground(const TCanvas& canvas) { PaintParentBackground(canvas.Handle()); }
