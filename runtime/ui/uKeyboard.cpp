// Keys and the focus: the way of a key through a form and its control, and the tab order.
#include <algorithm>

#include "runtime/ui/uButtons.h"
#include "runtime/ui/uForm.h"

namespace {

bool IsHeld(int key) { return GetKeyState(key) < 0; }

TShiftState CurrentShiftState() {
    TShiftState shift = 0;
    if (IsHeld(VK_SHIFT)) shift |= ssShift;
    if (IsHeld(VK_MENU)) shift |= ssAlt;
    if (IsHeld(VK_CONTROL)) shift |= ssCtrl;
    return shift;
}

// The message loop has queued the character of a key before the key is handled.
void DropQueuedChar(HWND window, WORD key) {
    MSG queued;
    if (PeekMessageW(&queued, window, WM_CHAR, WM_CHAR, PM_NOREMOVE) && queued.wParam == key)
        PeekMessageW(&queued, window, WM_CHAR, WM_CHAR, PM_REMOVE);
}

TButton* FindButton(const TWinControl& parent, bool TButton::*role) {
    for (TControl* control : parent.Controls()) {
        auto* windowed = dynamic_cast<TWinControl*>(control);
        if (!windowed || !windowed->CanFocus()) continue;
        auto* button = dynamic_cast<TButton*>(windowed);
        if (button && button->*role) return button;
        if (TButton* inside = FindButton(*windowed, role)) return inside;
    }
    return nullptr;
}

}  // namespace

bool TWinControl::HandleKeyDown(HWND window, TMessage& message) {
    TForm* form = Form();
    if (!form) return false;
    auto key = static_cast<WORD>(message.WParam);
    if (message.Msg == WM_KEYDOWN && (key == VK_RETURN || key == VK_ESCAPE)) {
        const bool wanted = WantsKey(key);
        TControl* button = wanted ? nullptr : form->ButtonForKey(*this, key);
        if (wanted || button) {
            DropQueuedChar(window, key);
            if (button) button->Click();
            return !wanted;
        }
    }

    const TWeak self(this);
    const TShiftState shift = CurrentShiftState();
    const HWND focus = GetFocus();
    if (form != this && form->KeyPreview) form->KeyDown(key, shift);
    if (self && key) KeyDown(key, shift);
    if (!self || !key) return true;

    message.WParam = key;
    if (key != VK_TAB || (shift & ~ssShift)) return false;
    if (GetFocus() == focus) form->SelectNext(this, !(shift & ssShift));
    return true;
}

bool TWinControl::HandleChar(TMessage& message) {
    auto key = static_cast<wchar_t>(message.WParam);
    if (key == VK_TAB) return true;
    const TWeak self(this);
    if (TForm* form = Form(); form && form != this && form->KeyPreview) form->KeyPress(key);
    if (self && key) KeyPress(key);
    message.WParam = key;
    // The native controls would only beep at Enter and Esc.
    return !self || !key || key == VK_RETURN || key == VK_ESCAPE;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) { Fire(OnKeyDown, key, shift); }

void TWinControl::KeyPress(wchar_t& key) { Fire(OnKeyPress, key); }

bool TWinControl::WantsKey(WORD) const { return false; }

bool TWinControl::CanFocus() const {
    if (!Parent()) return Form() != nullptr;
    return Visible() && Enabled() && Parent()->CanFocus();
}

bool TWinControl::Focused() const { return FHandle && FindControl(GetFocus()) == this; }

void TWinControl::SetFocus() {
    if (CanFocus()) Form()->FocusControl(*this);
}

void TWinControl::SetTabOrder(int value) {
    static unsigned changes = 0;
    FTabOrder = value;
    FTabOrderAge = ++changes;
}

void TWinControl::CollectTabOrder(std::vector<TWinControl*>& controls) const {
    std::vector<TWinControl*> children;
    for (TControl* control : FControls)
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) children.push_back(windowed);
    std::ranges::stable_sort(children, [](const TWinControl* a, const TWinControl* b) {
        return a->FTabOrder != b->FTabOrder ? a->FTabOrder < b->FTabOrder : a->FTabOrderAge > b->FTabOrderAge;
    });
    for (TWinControl* child : children) {
        controls.push_back(child);
        child->CollectTabOrder(controls);
    }
}

TWinControl* TForm::NextTabStop(TWinControl* from, bool forward) const {
    std::vector<TWinControl*> controls;
    CollectTabOrder(controls);
    if (!forward) std::ranges::reverse(controls);
    if (const auto start = std::ranges::find(controls, from); start != controls.end())
        std::ranges::rotate(controls, start + 1);
    const auto next = std::ranges::find_if(
        controls, [](const TWinControl* control) { return control->TabStop && control->CanFocus(); });
    return next == controls.end() ? nullptr : *next;
}

void TForm::SelectNext(TWinControl* from, bool forward) {
    TWinControl* next = NextTabStop(from ? from : ActiveControl(), forward);
    if (!next) return;
    if (HandleAllocated()) Perform(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
    next->SetFocus();
}

TControl* TForm::ButtonForKey(TWinControl& focused, WORD key) const {
    if (key == VK_ESCAPE) return FindButton(*this, &TButton::Cancel);
    return dynamic_cast<TButton*>(&focused) ? &focused : FindButton(*this, &TButton::Default);
}

void TForm::FocusControl(TWinControl& control) {
    if (&control != this) FActiveControl = &control;
    if (IsShowing() && IsWindowEnabled(Handle())) ::SetFocus(control.Handle());
}

// Runs OnExit and OnEnter. The focus leaving for another window and coming back runs neither.
void TForm::ControlFocused(TWinControl* control) {
    if (!HandleAllocated()) return;
    FActiveControl = control;
    if (FEnteredControl.Get() == control) return;
    const TWeak entered(control);
    if (const TWeak left = std::exchange(FEnteredControl, entered)) Fire(left->OnExit);
    if (!entered || !entered->Focused()) return;
    // As in a dialog box, typing replaces the text of an edit that was not entered with the mouse.
    if (!IsHeld(VK_LBUTTON) && (control->Perform(WM_GETDLGCODE) & DLGC_HASSETSEL)) control->Perform(EM_SETSEL, 0, -1);
    Fire(control->OnEnter);
}

// The form itself takes the focus from a control that is hidden or disabled, so that keys still arrive.
void TForm::DropFocusFrom(const TWinControl& control) {
    if (!control.ContainsControl(ActiveControl())) return;
    FActiveControl = nullptr;
    if (control.ContainsControl(FindControl(GetFocus()))) ::SetFocus(Handle());
    ControlFocused(nullptr);
}

void TForm::RestoreFocus() {
    if (FActiveControl && FActiveControl->CanFocus() && FActiveControl->HandleAllocated())
        ::SetFocus(FActiveControl->Handle());
}
