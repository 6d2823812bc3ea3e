#include "runtime/ui/uComboBox.h"

#include <algorithm>

#include "runtime/base/uText.h"
#include "runtime/ui/uLayout.h"

#include <commctrl.h>

namespace {

const TLayoutClass<TComboBox> kComboBoxClass("TComboBox");

constexpr int kListHeight = 200;
constexpr int kFieldFrame = 6;  // what the closed box adds to the height of its field

LRESULT AddToWindow(HWND window, const String& text) {
    Wide wide(text);
    return SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.Data()));
}

}  // namespace

TComboBox::TComboBox() : TWinControl(145, 20) {
    TabStop = true;
    SetColor(clWindow);
}

int TComboBox::AddItem(const String& text, intptr_t object) {
    FItems.push_back({text, object});
    if (HandleAllocated()) AddToWindow(Handle(), text);
    return ItemCount() - 1;
}

void TComboBox::DeleteItem(int index) {
    if (!HasItem(index)) return;
    FItems.erase(FItems.begin() + index);
    if (HandleAllocated()) Perform(CB_DELETESTRING, index);
    if (index <= FItemIndex) SetItemIndex(index == FItemIndex ? kNoItem : FItemIndex - 1);
}

void TComboBox::Clear() {
    FItems.clear();
    if (HandleAllocated()) Perform(CB_RESETCONTENT);
    SetItemIndex(kNoItem);
}

String TComboBox::ItemText(int index) const { return HasItem(index) ? FItems[index].Text : String(); }

intptr_t TComboBox::ItemObject(int index) const { return HasItem(index) ? FItems[index].Object : 0; }

int TComboBox::IndexOf(const String& text) const {
    const auto item = std::ranges::find(FItems, text, &TItem::Text);
    return item == FItems.end() ? kNoItem : static_cast<int>(item - FItems.begin());
}

int TComboBox::IndexOfObject(intptr_t object) const {
    const auto item = std::ranges::find(FItems, object, &TItem::Object);
    return item == FItems.end() ? kNoItem : static_cast<int>(item - FItems.begin());
}

String TComboBox::ItemLines() const {
    TStringArray lines;
    for (const TItem& item : FItems) lines.push_back(item.Text);
    return Join(lines, kLineBreak);
}

void TComboBox::SetItemLines(const String& lines) {
    Clear();
    for (const String& line : SplitLines(lines)) AddItem(line);
}

void TComboBox::SetItemIndex(int index) {
    FItemIndex = HasItem(index) ? index : kNoItem;
    StoreText(ItemText(FItemIndex));
    ShowChoice();
}

void TComboBox::Choose(int index) {
    SetItemIndex(index);
    const TWeak self(this);
    Fire(OnSelect);
    if (self) Fire(OnChange);
}

void TComboBox::TextChanged() {
    FItemIndex = IndexOf(Text());
    if (FStyle != csDropDown) StoreText(ItemText(FItemIndex));
    ShowChoice();
}

void TComboBox::ShowChoice() {
    if (!HandleAllocated()) return;
    if (Perform(CB_GETCURSEL) != FItemIndex) Perform(CB_SETCURSEL, FItemIndex);
    if (FStyle == csDropDown && WindowText() != Text()) SetWindowTextW(Handle(), Wide(Text()));
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    if (std::exchange(FStyle, value) != value) RecreateHandle();
}

void TComboBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.NativeClass = WC_COMBOBOXW;
    params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL | (FStyle == csDropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
}

void TComboBox::CreateHandle() {
    TWinControl::CreateHandle();
    for (const TItem& item : FItems) AddToWindow(Handle(), item.Text);
    FitHeight();
    ShowChoice();
    if (FStyle == csDropDown) AttachInnerWindow(GetWindow(Handle(), GW_CHILD));
}

// The window of a combo box includes its open list.
int TComboBox::WindowHeight() const { return Height() + kListHeight; }

// Left alone, the closed box would take its height from the font.
void TComboBox::FitHeight() {
    if (!HandleAllocated()) return;
    RECT window;
    GetWindowRect(Handle(), &window);
    const int excess = window.bottom - window.top - Height();
    if (excess == 0) return;
    constexpr WPARAM kField = static_cast<WPARAM>(-1);
    Perform(CB_SETITEMHEIGHT, kField, std::max(1, Height() - kFieldFrame));
}

void TComboBox::LookChanged() {
    TWinControl::LookChanged();
    FitHeight();
}

void TComboBox::BoundsChanged(const RECT& previous) {
    TWinControl::BoundsChanged(previous);
    FitHeight();
}

bool TComboBox::WantsKey(WORD) const { return SendMessageW(WindowHandle(), CB_GETDROPPEDSTATE, 0, 0); }

// The field of an editable box tells the box itself of its changes, and the box then tells its parent.
bool TComboBox::ParentNotified(TMessage& message) {
    const bool ownNotice = reinterpret_cast<HWND>(message.LParam) == WindowHandle();
    if (message.Msg != WM_COMMAND || !ownNotice) return TWinControl::ParentNotified(message);
    const int notice = HIWORD(message.WParam);
    if (notice == CBN_SELCHANGE) Choose(static_cast<int>(Perform(CB_GETCURSEL)));
    if (notice == CBN_EDITCHANGE) {
        StoreText(WindowText());
        FItemIndex = IndexOf(Text());
        Fire(OnChange);
    }
    return true;
}

const TProperty* TComboBox::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TComboBox::Style, &TComboBox::SetStyle>("Style", "csDropDown - csDropDownList"),
        Published<&TComboBox::ItemLines, &TComboBox::SetItemLines>("Items"),
        Published<&TComboBox::ItemIndex, &TComboBox::SetItemIndex>("ItemIndex"),
    };
    return FindIn(kProperties, name, TWinControl::FindProperty(name));
}
