// An account edit that may show its text masked, and lies over the list of the remembered accounts.
#pragma once

#include <functional>

#include "frame/services/uOptions.h"
#include "runtime/ui/uComboBox.h"
#include "runtime/ui/uEdit.h"

// The account with stars for all but its last "HideAccountLen" characters.
String HiddenAccountText(const String& account, const TOptions& options);

// Keeps the real text. It takes over the edit's OnKeyPress, OnKeyDown and OnChange.
class TAccountEdit {
public:
    using TMask = std::function<String(const String& account)>;

    TAccountEdit(TEdit& edit, TComboBox& remembered, TMask mask);
    TAccountEdit(const TAccountEdit&) = delete;
    TAccountEdit& operator=(const TAccountEdit&) = delete;

    const String& Text() const { return FAccountText; }
    void SetText(const String& account);
    void Redisplay();  // keeps the caret

    // Runs once after each change of the edit's text, once the edit shows the account as it should.
    TNotifyEvent OnAccountChange;

private:
    bool Show();  // false when the edit already showed it
    void edtAccountKeyPress(wchar_t& key);
    void edtAccountKeyDown(WORD& key);
    void Insert(char character);
    void Erase(int characterIfNoSelection);
    void Replace(int start, int count, const String& text);

    TEdit& FEdit;
    TComboBox& FRemembered;
    TMask FMask;
    String FAccountText;
};
