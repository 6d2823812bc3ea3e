#include "host/libs/uDialog.h"

#include <algorithm>
#include <span>
#include <utility>

#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

constexpr char kCaptionSeparator[] = "||";
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr const char* kBreakingTags[] = {"br", "/p", "/div", "/tr", "/li", "/h1", "/h2", "/h3"};
constexpr const char* kUnreadElements[] = {"head", "script", "style"};
constexpr std::pair<const char*, const char*> kEntities[] = {
    {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};

String ContentOf(const String& content) {
    const String fileName = content.StartsWith("file:///", Case::Ignore) ? content.After(":///").Before("?") : content;
    // A PDF file has no text to show, so its name stands for it.
    if (!FileExists(fileName) || fileName.EndsWith(".pdf", Case::Ignore)) return content;
    const String bytes = ReadFileBytes(fileName).value_or(content);
    if (bytes.View().starts_with(kUtf8Mark)) return FromUtf8(bytes.Mid(sizeof kUtf8Mark - 1));
    return bytes.Contains("utf-8", Case::Ignore) ? FromUtf8(bytes) : bytes;
}

bool IsAmong(std::span<const char* const> names, const String& name) {
    return std::ranges::any_of(names, [&](const char* candidate) { return name == candidate; });
}

// The "<" of "a < b" opens no tag.
bool OpensTag(char next) { return next == '/' || next == '!' || ((next | 0x20) >= 'a' && (next | 0x20) <= 'z'); }

String WithoutTags(const String& page) {
    String text;
    for (int at = 0; at < page.Length(); ++at) {
        const int end = page[at] == '<' && OpensTag(page[at + 1]) ? page.Find(">", at) : String::kNotFound;
        if (end == String::kNotFound) {
            text += page[at];
            continue;
        }
        String name = page.Mid(at + 1, end - at - 1).Before(" ").Lower();
        if (name.EndsWith("/")) name.SetLength(name.Length() - 1);
        if (IsAmong(kBreakingTags, name)) text += kLineBreak;
        const int closing =
            IsAmong(kUnreadElements, name) ? page.Find("</" + name, end, Case::Ignore) : String::kNotFound;
        at = closing == String::kNotFound ? end : closing - 1;
    }
    for (const auto& [entity, character] : kEntities) text = text.Replaced(entity, character);
    return text;
}

}  // namespace

std::vector<TDialogButton> Recaptioned(std::vector<TDialogButton> buttons, const String& captions) {
    const TStringArray pieces = captions.Split(kCaptionSeparator);
    for (size_t i = 0; i < pieces.size() && i < buttons.size(); ++i) {
        if (!pieces[i].IsEmpty()) buttons[i].Caption = pieces[i];
    }
    return buttons;
}

std::vector<TDialogButton> DocumentButtons(const String& captions) {
    auto buttons = Recaptioned({{"确认", IDOK}, {"取消", IDCANCEL}}, captions);
    if (!captions.IsEmpty() && captions.After(kCaptionSeparator).IsEmpty()) buttons.pop_back();
    return buttons;
}

String PageText(const String& content) {
    return Join(SplitLines(WithoutTags(ContentOf(content)).Trimmed()), kLineBreak);
}

}  // namespace host
