#include "host/libs/uUser.h"

#include <algorithm>

#include "host/libs/uSession.h"
#include "host/libs/ufrmDialog.h"

namespace host {
namespace {

constexpr char kBoxEvent[] = "box";

bool Mentions(const String& caption, const String& text, const String& part) {
    return part.IsEmpty() || caption.Contains(part) || text.Contains(part);
}

int AskPerson(TDialog& dialog) {
    const auto form = CreateForm<TfrmDialog>(dialog);
    const TModalResult result = form->ShowModal();
    dialog = form->Dialog();
    return result == mrCancel ? dialog.DeclineId() : result;
}

}  // namespace

void TUser::Answers(const String& part, int buttonId) {
    const std::lock_guard lock(FLock);
    FStandingRules.push_back({part, [buttonId](TDialog&) { return buttonId; }});
}

void TUser::Declines(const String& part) {
    const std::lock_guard lock(FLock);
    FStandingRules.push_back({part, &TDialog::DeclineId});
}

void TUser::Ticks(const String& part) {
    const auto tick = [](TDialog& dialog) {
        dialog.Checked = true;
        return dialog.AgreeId();
    };
    const std::lock_guard lock(FLock);
    FStandingRules.push_back({part, tick});
}

void TUser::Types(const String& part, const String& text, const String& secondText) {
    const auto type = [text, secondText](TDialog& dialog) {
        // With one text, a second input repeats it, as for a new password.
        for (TDialogInput& input : dialog.Inputs) input.Text = secondText.IsEmpty() ? text : secondText;
        dialog.Inputs.front().Text = text;
        return dialog.AgreeId();
    };
    const std::lock_guard lock(FLock);
    FTypings.push_back({part, type});
}

TStringArray TUser::Boxes() const {
    TStringArray texts;
    for (const TEvent& box : Transcript().Events(kBoxEvent)) texts.push_back(box.Subject);
    return texts;
}

bool TUser::Saw(const String& part) const {
    return std::ranges::any_of(Transcript().Events(kBoxEvent),
                               [&](const TEvent& box) { return Mentions(box.Fields["caption"], box.Subject, part); });
}

int TUser::Ask(TDialog& dialog) {
    if (Notices(dialog)) return AskPerson(dialog);
    if (const auto rule = TakeRule(dialog)) return rule->Answer(dialog);
    return dialog.Inputs.empty() ? dialog.AgreeId() : dialog.DeclineId();
}

bool TUser::Notices(const TDialog& dialog) {
    TFieldList fields{{"dialog", dialog.Name}, {"caption", dialog.Caption}, {"owner", dialog.Owner ? "yes" : "no"}};
    for (const auto& [name, value] : dialog.Details) fields.Set(name, value);
    Transcript().Record({kBoxEvent, dialog.Text.IsEmpty() ? dialog.Page : dialog.Text, fields});
    if (OnBox) OnBox(dialog);
    return !FScripted;
}

std::optional<TUser::TRule> TUser::TakeRule(const TDialog& dialog) {
    const auto matches = [&](const TRule& rule) {
        return Mentions(dialog.Caption, dialog.Text + dialog.Page, rule.Part);
    };
    const std::lock_guard lock(FLock);
    if (const auto typing = std::ranges::find_if(FTypings, matches);
        typing != FTypings.end() && !dialog.Inputs.empty()) {
        const TRule rule = *typing;
        FTypings.erase(typing);
        return rule;
    }
    const auto standing = std::find_if(FStandingRules.rbegin(), FStandingRules.rend(), matches);
    if (standing == FStandingRules.rend()) return std::nullopt;
    return *standing;
}

TUser& User() { return Session<TUser>(); }

}  // namespace host
