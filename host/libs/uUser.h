// The user, who answers every dialog of the host: a person at real windows, or a script.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "host/libs/uDialog.h"

namespace host {

// Each dialog is a "box" event: its subject is the text, its fields are "dialog", "caption", "owner" and the dialog's
// other arguments. What is typed is never recorded.
//
// A script picks a dialog by a part of its caption or text. Where it is silent, the user presses the first button
// (OK, Yes, confirm), but cancels a dialog that asks for input.
class TUser {
public:
    bool IsScripted() const { return FScripted; }
    void SetScripted(bool value) { FScripted = value; }

    // These three hold for every matching dialog from now on; the latest match wins.
    void Answers(const String& part, int buttonId);
    void Declines(const String& part);  // presses the last button, or closes the window
    void Ticks(const String& part);     // sets an optional check box and agrees

    // Fills in one matching dialog and confirms it. Several are used in order.
    void Types(const String& part, const String& text, const String& secondText = {});

    TStringArray Boxes() const;          // the texts of the dialogs so far
    bool Saw(const String& part) const;  // in a caption or a text

    // Shows the dialog and answers the id of the button that ended it.
    int Ask(TDialog& dialog);
    bool Agrees(TDialog& dialog) { return Ask(dialog) == dialog.AgreeId(); }
    // Records a window that the caller shows itself. True when there is a person to show it to.
    bool Notices(const TDialog& dialog);

    // Runs while a dialog is open, before it is answered.
    std::function<void(const TDialog&)> OnBox;

private:
    struct TRule {
        String Part;
        std::function<int(TDialog&)> Answer;
    };

    std::optional<TRule> TakeRule(const TDialog& dialog);

    bool FScripted = false;
    std::mutex FLock;
    std::vector<TRule> FStandingRules;
    std::vector<TRule> FTypings;
};

TUser& User();

}  // namespace host
