// How a windowed control arranges the controls on it: alignment, anchors and scaling.
#include <algorithm>

#include "runtime/ui/uWinControl.h"

namespace {

// Cuts the room for a control off the edge of `area` that it is aligned to.
RECT TakeRoom(RECT& area, const TControl& control) {
    RECT room = area;
    switch (control.Align()) {
        case alTop: area.top = room.bottom = room.top + control.Height(); break;
        case alBottom: area.bottom = room.top = room.bottom - control.Height(); break;
        case alLeft: area.left = room.right = room.left + control.Width(); break;
        case alRight: area.right = room.left = room.right - control.Width(); break;
        default: break;
    }
    return room;
}

std::pair<TAlign, int> AlignRank(const TControl* control) {
    switch (control->Align()) {
        case alTop: return {alTop, control->Top()};
        case alBottom: return {alBottom, -control->Top()};
        case alLeft: return {alLeft, control->Left()};
        case alRight: return {alRight, -control->Left()};
        default: return {control->Align(), 0};
    }
}

// Moves the two edges of a control along an axis on which its parent has grown by `change`.
void FollowAnchors(LONG& start, LONG& end, bool holdsStart, bool holdsEnd, int change) {
    if (holdsEnd) end += change;
    if (holdsEnd && !holdsStart) start += change;
}

bool IsWindowed(const TControl* control) { return dynamic_cast<const TWinControl*>(control); }

}  // namespace

void TWinControl::InsertControl(TControl& control) {
    if (auto* windowed = dynamic_cast<TWinControl*>(&control)) {
        windowed->FTabOrder = static_cast<int>(std::ranges::count_if(FControls, IsWindowed));
        windowed->FTabOrderAge = 0;
    }
    control.FParent = this;
    FControls.push_back(&control);
    FAlignOrder.push_back(&control);
    if (control.Align() == alNone) return;
    SortAlignOrder();
    Realign();
}

void TWinControl::RemoveControl(TControl& control) {
    control.TControl::Invalidate();
    control.FParent = nullptr;
    std::erase(FControls, &control);
    std::erase(FAlignOrder, &control);
    if (control.Align() != alNone) Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    while (control && control != this) control = control->Parent();
    return control != nullptr;
}

void TWinControl::SetBorderWidth(int value) {
    FBorderWidth = value;
    Realign();
}

RECT TWinControl::AlignArea() const {
    RECT area = ClientRect();
    InflateRect(&area, -FBorderWidth, -FBorderWidth);
    return area;
}

// The order is kept between alignments, so that a row which is hidden for a while comes back in its place.
void TWinControl::SortAlignOrder() {
    if (!IsLoading()) std::ranges::stable_sort(FAlignOrder, {}, AlignRank);
}

void TWinControl::Realign() {
    if (!IsLoading()) AlignControls();
}

void TWinControl::AlignControls() {
    RECT area = AlignArea();
    for (TControl* control : std::vector(FAlignOrder)) {
        if (control->Align() == alNone) continue;
        RECT rest = area;
        control->Place(TakeRoom(rest, *control));
        if (control->Visible()) area = rest;
    }
}

void TWinControl::MoveAnchored(int widthChange, int heightChange) {
    for (TControl* control : std::vector(FControls)) {
        if (control->Align() != alNone) continue;
        RECT bounds = control->BoundsRect();
        const TAnchors anchors = control->Anchors;
        FollowAnchors(bounds.left, bounds.right, anchors & akLeft, anchors & akRight, widthChange);
        FollowAnchors(bounds.top, bounds.bottom, anchors & akTop, anchors & akBottom, heightChange);
        control->Place(bounds);
    }
}

void TWinControl::Load(const std::function<void()>& changes) {
    ++FLoadingCount;
    const Finally done([this] { --FLoadingCount; });
    changes();
    if (FLoadingCount == 1) Loaded();
}

void TWinControl::Loaded() {
    // Labels find their size before they are aligned; panels arrange their controls after it.
    for (TControl* control : FControls)
        if (!IsWindowed(control)) control->Loaded();
    std::ranges::stable_sort(FAlignOrder, {}, AlignRank);
    AlignControls();
    for (TControl* control : FControls)
        if (IsWindowed(control)) control->Loaded();
}

void TWinControl::ChangeScale(int percent) {
    TControl::ChangeScale(percent);
    for (TControl* control : FControls) control->ChangeScale(percent);
}

void TWinControl::ScaleBy(int percent) {
    if (percent == 100 || percent <= 0) return;
    Load([&] {
        for (TControl* control : FControls) control->ChangeScale(percent);
        TFont font = Font();
        font.Height = MulDiv(font.Height, percent, 100);
        SetFont(font);
        SetClientSize(MulDiv(ClientWidth(), percent, 100), MulDiv(ClientHeight(), percent, 100));
    });
}
