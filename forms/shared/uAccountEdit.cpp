/*
 * Keeps the real account in FAccountText and lets the edit show only what the mask makes of it.
 * The key handlers swallow the input and apply it to the real text through Replace, which then
 * redraws the edit. Caret and selection are used as offsets into the real text, so a mask has to
 * keep the length unchanged.
 */
#include "forms/shared/uAccountEdit.h"

#include <algorithm>

namespace {

constexpr int kDefaultVisibleTail = 2;
constexpr wchar_t kFirstAccountChar = L'!';
constexpr wchar_t kLastAccountChar = L'z';

}  // namespace

String HiddenAccountText(const String& account, const TOptions& options) {
    // With a tail of 2, "12345678" becomes "******78". The clamp keeps a negative option at 0 and
    // a tail longer than the account at its full length, so the star count cannot go below zero.
    const int visible = std::clamp(options.Number("HideAccountLen", kDefaultVisibleTail), 0, account.Length());
    return String(account.Length() - visible, '*') + account.Right(visible);
}

TAccountEdit::TAccountEdit(TEdit& edit, TComboBox& remembered, TMask mask)
    : FEdit(edit), FRemembered(remembered), FMask(std::move(mask)) {
    FEdit.KeysOnly = true;
    FEdit.OnKeyPress = [this](wchar_t& key) { edtAccountKeyPress(key); };
    FEdit.OnKeyDown = [this](WORD& key, TShiftState) { edtAccountKeyDown(key); };
    // Showing the masked text changes the edit again, and that change comes back here: the hook runs on that one.
    FEdit.OnChange = [this] {
        if (!Show() && OnAccountChange) OnAccountChange();
    };
}

void TAccountEdit::SetText(const String& account) { Replace(0, FAccountText.Length(), account); }

void TAccountEdit::Redisplay() { Show(); }

bool TAccountEdit::Show() {
    const String shown = FMask(FAccountText);
    if (FEdit.Text() == shown) return false;
    const int caret = FEdit.SelStart();
    FEdit.SetText(shown);
    FEdit.SetSelStart(caret);
    return true;
}

void TAccountEdit::edtAccountKeyPress(wchar_t& key) {
    if (key == VK_RETURN) return;
    // With the caret at the start this passes -1, which Erase ignores unless there is a selection
    // to delete.
    if (key == VK_BACK) Erase(FEdit.SelStart() - 1);
    if (key >= kFirstAccountChar && key <= kLastAccountChar) Insert(static_cast<char>(key));
    key = 0;
}

void TAccountEdit::edtAccountKeyDown(WORD& key) {
    if (key == VK_DELETE) {
        Erase(FEdit.SelStart());
    } else if (key != VK_UP && key != VK_DOWN) {
        return;
    } else if (FRemembered.ItemCount() > 1) {
        FRemembered.Perform(WM_KEYDOWN, key);
    } else {
        FEdit.Form()->SelectNext(&FEdit, key == VK_DOWN);
    }
    key = 0;
}

void TAccountEdit::Insert(char character) {
    const bool full = FEdit.MaxLength() > 0 && FAccountText.Length() >= FEdit.MaxLength();
    // A full edit still accepts a character typed over a selection, since the text does not grow.
    // MaxLength 0 means no limit.
    if (!full || FEdit.SelLength() > 0) Replace(FEdit.SelStart(), FEdit.SelLength(), String(1, character));
}

void TAccountEdit::Erase(int characterIfNoSelection) {
    if (FEdit.SelLength() > 0) {
        Replace(FEdit.SelStart(), FEdit.SelLength(), {});
    } else if (characterIfNoSelection >= 0) {
        Replace(characterIfNoSelection, 1, {});
    }
}

void TAccountEdit::Replace(int start, int count, const String& text) {
    FAccountText = FAccountText.Spliced(start, count, text);
    Redisplay();
    // Redisplay restores the old caret; a character inserted at 3 has to leave it at 4.
    FEdit.SetSelStart(start + text.Length());
}
