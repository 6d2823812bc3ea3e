#include "runtime/ui/uControl.h"

#include <algorithm>

#include "runtime/ui/uForm.h"
#include "runtime/ui/uMouse.h"

TControl::~TControl() {
    if (FParent) FParent->RemoveControl(*this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    auto* windowed = dynamic_cast<TWinControl*>(this);
    if (windowed && windowed->ContainsControl(parent)) throw Exception("A control cannot lie on itself: " + Name());
    if (windowed) windowed->DestroyHandle();
    if (FParent) FParent->RemoveControl(*this);
    if (!parent) return;
    parent->InsertControl(*this);
    LookChanged();
    if (windowed) windowed->ShowIfInView();
}

TForm* TControl::Form() const {
    const TControl* root = this;
    while (root->FParent) root = root->FParent;
    return dynamic_cast<TForm*>(const_cast<TControl*>(root));
}

void TControl::BringToFront() {
    if (FParent) {
        std::erase(FParent->FControls, this);
        FParent->FControls.push_back(this);
    }
    if (auto* windowed = dynamic_cast<TWinControl*>(this)) windowed->Restack();
    Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const bool moved = left != FLeft || top != FTop;
    Place({left, top, left + width, top + height});
    if (FAlign == alNone || !FParent) return;
    if (moved) FParent->SortAlignOrder();
    FParent->Realign();
}

void TControl::Place(const RECT& bounds) {
    const RECT previous = BoundsRect();
    FLeft = bounds.left;
    FTop = bounds.top;
    FWidth = std::max(0L, bounds.right - bounds.left);
    FHeight = std::max(0L, bounds.bottom - bounds.top);
    const bool resized = FWidth != previous.right - previous.left || FHeight != previous.bottom - previous.top;
    if (resized || FLeft != previous.left || FTop != previous.top) BoundsChanged(previous);
    if (resized) Fire(OnResize);
}

void TControl::BoundsChanged(const RECT& previous) {
    if (FParent && FParent->FHandle && FVisible)
        RedrawWindow(FParent->FHandle, &previous, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    Invalidate();
}

void TControl::SetClientSize(int width, int height) {
    const SIZE frame = FrameSize();
    SetBounds(FLeft, FTop, width + frame.cx, height + frame.cy);
}

POINT TControl::ClientToScreen(POINT point) {
    if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
        ::ClientToScreen(windowed->Handle(), &point);
        return point;
    }
    const POINT inParent{point.x + FLeft, point.y + FTop};
    return FParent ? FParent->ClientToScreen(inParent) : inParent;
}

POINT TControl::ScreenToClient(POINT point) {
    const POINT origin = ClientToScreen({0, 0});
    return {point.x - origin.x, point.y - origin.y};
}

void TControl::SetAlign(TAlign value) {
    if (std::exchange(FAlign, value) == value || !FParent) return;
    FParent->SortAlignOrder();
    FParent->Realign();
}

void TControl::SetVisible(bool value) {
    if (std::exchange(FVisible, value) == value) return;
    if (FParent && FAlign != alNone) FParent->Realign();
    VisibleChanged();
}

void TControl::VisibleChanged() { TControl::Invalidate(); }

void TControl::SetEnabled(bool value) {
    if (std::exchange(FEnabled, value) != value) EnabledChanged();
}

void TControl::SetText(const String& value) {
    if (FText == value) return;
    FText = value;
    TextChanged();
}

const TFont& TControl::Font() const {
    static const TFont standard;
    if (FFont) return *FFont;
    return FParent ? FParent->Font() : standard;
}

void TControl::SetFont(const TFont& value) {
    const bool changed = value != Font();
    FFont = value;
    if (changed) LookChanged();
}

void TControl::SetFontColor(TColor value) {
    TFont font = Font();
    font.Color = value;
    SetFont(font);
}

void TControl::SetParentFont(bool value) {
    FFont = value ? std::nullopt : std::optional(Font());
    LookChanged();
}

TColor TControl::Color() const {
    if (FColor) return *FColor;
    return FParent ? FParent->Color() : clBtnFace;
}

void TControl::SetColor(TColor value) {
    if (std::exchange(FColor, value) != value) LookChanged();
}

void TControl::SetParentColor(bool value) {
    FColor = value ? std::nullopt : std::optional(Color());
    LookChanged();
}

bool TControl::ShowHint() const { return FShowHint ? *FShowHint : FParent && FParent->ShowHint(); }

void TControl::SetCursor(TCursor value) {
    if (std::exchange(FCursor, value) != value && IsHot()) TMouseRouter::RefreshCursor();
}

void TControl::Invalidate() {
    if (!FParent || !FParent->FHandle) return;
    // The windows in front of it may show it through.
    const RECT bounds = BoundsRect();
    RedrawWindow(FParent->FHandle, &bounds, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TControl::Refresh() {
    Invalidate();
    const TWinControl* windowed = dynamic_cast<TWinControl*>(this);
    if (!windowed) windowed = FParent;
    if (windowed && windowed->FHandle)
        RedrawWindow(windowed->FHandle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TControl::Click() { Fire(OnClick); }

void TControl::Paint(const TCanvas&) {}

void TControl::MouseDown(TMouseButton button, POINT position) { Fire(OnMouseDown, button, position); }

bool TControl::IsHot() const { return TMouseRouter::Hot() == this; }

bool TControl::IsPressed() const { return TMouseRouter::Pressed() == this; }

bool TControl::IsLoading() const {
    for (const TWinControl* parent = FParent; parent; parent = parent->FParent)
        if (parent->FLoadingCount > 0) return true;
    const auto* windowed = dynamic_cast<const TWinControl*>(this);
    return windowed && windowed->FLoadingCount > 0;
}

void TControl::ChangeScale(int percent) {
    // The edges are scaled, not the sizes, so that controls which touch go on touching.
    const auto scaled = [percent](int value) { return MulDiv(value, percent, 100); };
    Place({scaled(FLeft), scaled(FTop), scaled(FLeft + FWidth), scaled(FTop + FHeight)});
    if (!FFont) return;
    FFont->Height = scaled(FFont->Height);
    LookChanged();
}

const TProperty* TControl::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TControl::Left, &TControl::SetLeft>("Left"),
        Published<&TControl::Top, &TControl::SetTop>("Top"),
        Published<&TControl::Width, &TControl::SetWidth>("Width"),
        Published<&TControl::Height, &TControl::SetHeight>("Height"),
        Published<&TControl::Caption, &TControl::SetCaption>("Caption"),
        Published<&TControl::Text, &TControl::SetText>("Text"),
        Published<&TControl::Visible, &TControl::SetVisible>("Visible"),
        Published<&TControl::Enabled, &TControl::SetEnabled>("Enabled"),
        Published<&TControl::Font, &TControl::SetFont>("Font"),
        Published<&TControl::ParentFont, &TControl::SetParentFont>("ParentFont"),
        Published<&TControl::Color, &TControl::SetColor>("Color"),
        Published<&TControl::ParentColor, &TControl::SetParentColor>("ParentColor"),
        Published<&TControl::Hint, &TControl::SetHint>("Hint"),
        Published<&TControl::ShowHint, &TControl::SetShowHint>("ShowHint"),
        Published<&TControl::Cursor, &TControl::SetCursor>("Cursor"),
        Published<&TControl::Align, &TControl::SetAlign>("Align", "alNone alTop alBottom alLeft alRight alClient"),
        PublishedSet<&TControl::Anchors>("Anchors", "akLeft akTop akRight akBottom"),
        Published<&TControl::ClientWidth, &TControl::SetClientWidth>("ClientWidth"),
        Published<&TControl::ClientHeight, &TControl::SetClientHeight>("ClientHeight"),
    };
    return FindIn(kProperties, name, TComponent::FindProperty(name));
}

UINT TextFormatOf(TAlignment alignment) {
    if (alignment == taCenter) return DT_CENTER;
    return alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
}
