#include "runtime/ui/uEdit.h"

#include <algorithm>
#include <climits>

#include "runtime/base/uText.h"

#include <commctrl.h>
#include <imm.h>

namespace {

const TLayoutClass<TEdit> kEditClass("TEdit");

bool ChangesTextWithoutKeys(UINT msg) {
    return msg == WM_CONTEXTMENU || msg == WM_PASTE || msg == WM_CUT || msg == WM_UNDO || msg == EM_UNDO;
}

}  // namespace

TEdit::TEdit() : TWinControl(121, 20) {
    TabStop = true;
    SetColor(clWindow);
}

TEdit::~TEdit() { TEdit::DestroyHandle(); }

TEdit::TSelection TEdit::Selection() const {
    if (!HandleAllocated()) return FSelection;
    DWORD start = 0, end = 0;
    SendMessageW(WindowHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

int TEdit::SelStart() const { return Selection().Start; }

int TEdit::SelLength() const {
    const auto [start, end] = Selection();
    return end - start;
}

void TEdit::Select(int start, int length) {
    const int textLength = Wide(Text()).Length();
    start = std::clamp(start, 0, textLength);
    FSelection = {start, start + std::clamp(length, 0, textLength - start)};
    if (!HandleAllocated()) return;
    Perform(EM_SETSEL, FSelection.Start, FSelection.End);
    Perform(EM_SCROLLCARET);
}

void TEdit::SelectAll() { Select(0, INT_MAX); }

void TEdit::MoveCaretToEnd() { Select(INT_MAX, 0); }

// The text follows through EN_CHANGE, which also fires OnChange. Selecting redraws the edit even where nothing moves,
// so a selection that is already there is left alone.
void TEdit::ReplaceText(int start, int length, const String& text) {
    if (!HandleAllocated()) return;
    const TSelection part{start, start + length};
    if (const TSelection now = Selection(); now.Start != part.Start || now.End != part.End)
        Perform(EM_SETSEL, part.Start, part.End);
    Perform(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(Wide(text))));
}

void TEdit::SetMaxLength(int value) {
    FMaxLength = std::max(0, value);
    if (HandleAllocated()) Perform(EM_SETLIMITTEXT, FMaxLength);
}

void TEdit::SetPasswordChar(char value) {
    if (std::exchange(FPasswordChar, value) == value || !HandleAllocated()) return;
    Perform(EM_SETPASSWORDCHAR, static_cast<unsigned char>(value));
    Invalidate();
}

void TEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    if (HandleAllocated()) Perform(EM_SETREADONLY, value);
}

void TEdit::SetBorderStyle(TBorderStyle value) {
    if (std::exchange(FBorderStyle, value) != value) RecreateHandle();
}

void TEdit::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.NativeClass = WC_EDITW;
    params.Style |= ES_AUTOHSCROLL | (FPasswordChar ? ES_PASSWORD : 0) | (FReadOnly ? ES_READONLY : 0);
    if (FBorderStyle != bsNone) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::CreateHandle() {
    TWinControl::CreateHandle();
    if (FMaxLength) Perform(EM_SETLIMITTEXT, FMaxLength);
    if (FPasswordChar) Perform(EM_SETPASSWORDCHAR, static_cast<unsigned char>(FPasswordChar));
    if (FSelection.End) Perform(EM_SETSEL, FSelection.Start, FSelection.End);
    if (KeysOnly) ImmAssociateContext(Handle(), nullptr);
}

void TEdit::DestroyHandle() {
    if (!HandleAllocated()) return;
    FSelection = Selection();
    WipeWindowText();
    TWinControl::DestroyHandle();
}

// The native control frees its buffer as it is, and the text may be a secret.
void TEdit::WipeWindowText() {
    const int length = GetWindowTextLengthW(WindowHandle());
    if (length > 0) WriteWindowText(String(length, ' '));
}

void TEdit::WriteWindowText(const String& text) {
    FWritingText = true;
    const Finally done([this] { FWritingText = false; });
    SetWindowTextW(WindowHandle(), Wide(text));
}

void TEdit::TextChanged() {
    FSelection = {};
    if (HandleAllocated()) {
        if (FPasswordChar) WipeWindowText();
        WriteWindowText(Text());
    }
    Fire(OnChange);
}

void TEdit::WndProc(TMessage& message) {
    if (!KeysOnly || !ChangesTextWithoutKeys(message.Msg)) TWinControl::WndProc(message);
}

bool TEdit::ParentNotified(TMessage& message) {
    if (message.Msg != WM_COMMAND || HIWORD(message.WParam) != EN_CHANGE) return TWinControl::ParentNotified(message);
    if (FWritingText) return true;
    StoreText(WindowText());
    Fire(OnChange);
    return true;
}

const TProperty* TEdit::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TEdit::MaxLength, &TEdit::SetMaxLength>("MaxLength"),
        Published<&TEdit::PasswordChar, &TEdit::SetPasswordChar>("PasswordChar"),
        Published<&TEdit::ReadOnly, &TEdit::SetReadOnly>("ReadOnly"),
        Published<&TEdit::BorderStyle, &TEdit::SetBorderStyle>("BorderStyle", "bsNone bsSingle"),
        Published<&TEdit::KeysOnly>("KeysOnly"),
    };
    return FindIn(kProperties, name, TWinControl::FindProperty(name));
}
