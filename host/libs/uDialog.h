// A dialog of the host as data: what it says and asks, and afterwards what the user filled in.
#pragma once

#include <functional>
#include <vector>

#include "host/libs/uTranscript.h"
#include "runtime/base/uWindows.h"

namespace host {

struct TDialogButton {
    String Caption;
    int Id;  // IDOK, IDYES, ...
};

struct TDialogInput {
    String Label;
    bool Masked = false;
    String Text = {};
};

struct TDialog {
    String Name;  // the export that shows it
    String Caption = {};
    String Text = {};
    TFieldList Details = {};  // its other arguments, for the transcript
    HWND Owner = nullptr;
    String Page = {};  // further text, file or address, shown in a scrolling area
    std::vector<TDialogInput> Inputs = {};
    String CheckText = {};       // a check box, when not empty
    bool CheckRequired = false;  // the first button needs the tick
    bool Checked = false;
    std::vector<TDialogButton> Buttons = {{"确定", IDOK}};  // the first one agrees
    // What is wrong with the inputs, or the empty text. A person is told and may try again.
    std::function<String(const TDialog&)> Objection = {};

    int AgreeId() const { return Buttons.front().Id; }
    // The answer of a dialog that is closed: its last button, or IDCANCEL when the only one would agree to something.
    int DeclineId() const { return Buttons.size() > 1 ? Buttons.back().Id : IDCANCEL; }
};

// The buttons with their captions replaced, in order, by those of a list that is separated by "||".
std::vector<TDialogButton> Recaptioned(std::vector<TDialogButton> buttons, const String& captions);
// The buttons of a document window: "签署||取消" can be declined, "签署||" cannot, and no captions give the usual two.
std::vector<TDialogButton> DocumentButtons(const String& captions);

// What a person reads of a content: the text of the file or file address that it names, or itself, without tags.
String PageText(const String& content);

}  // namespace host
