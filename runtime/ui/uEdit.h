// A single-line edit box.
#pragma once

#include "runtime/ui/uForm.h"
#include "runtime/ui/uWinControl.h"

// Positions and lengths count characters, which for ASCII are bytes.
class TEdit : public TWinControl {
public:
    TEdit();
    ~TEdit() override;

    void Clear() { SetText({}); }

    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int value) { Select(value, 0); }  // puts the caret there
    void Select(int start, int length);                // held to the text
    void SelectAll();
    void MoveCaretToEnd();
    // Puts text in place of a part of the window's text, as typing does, and the caret after it. Positions count
    // characters. Nothing happens without a window.
    void ReplaceText(int start, int length, const String& text);

    int MaxLength() const { return FMaxLength; }  // of what the user types; 0 for no limit
    void SetMaxLength(int value);
    char PasswordChar() const { return FPasswordChar; }  // '\0' shows the text
    void SetPasswordChar(char value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }  // bsSingle or bsNone
    void SetBorderStyle(TBorderStyle value);
    // For an edit whose real text is kept elsewhere: no context menu, cut, paste, undo or input method.
    bool KeysOnly = false;

    TNotifyEvent OnChange;  // after every change of the text, by the user or by SetText

    const TProperty* FindProperty(const String& name) const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;
    void DestroyHandle() override;
    void WndProc(TMessage& message) override;
    bool ParentNotified(TMessage& message) override;
    void TextChanged() override;

private:
    struct TSelection {
        int Start = 0, End = 0;
    };

    TSelection Selection() const;
    void WipeWindowText();
    void WriteWindowText(const String& text);

    TSelection FSelection;  // while there is no window
    int FMaxLength = 0;
    char FPasswordChar = '\0';
    bool FReadOnly = false;
    bool FWritingText = false;
    TBorderStyle FBorderStyle = bsSingle;
};
