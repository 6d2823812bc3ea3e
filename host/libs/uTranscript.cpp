#include "host/libs/uTranscript.h"

#include <algorithm>

#include "host/libs/uSession.h"

namespace host {
namespace {

String OnOneLine(const String& text) { return text.Replaced("\r", "\\r").Replaced("\n", "\\n"); }

}  // namespace

bool TFieldList::Has(const String& name) const {
    return std::ranges::find(FFields, name, &TField::first) != FFields.end();
}

String TFieldList::operator[](const String& name) const {
    const auto field = std::ranges::find(FFields, name, &TField::first);
    return field == FFields.end() ? String() : field->second;
}

void TFieldList::Set(const String& name, const String& value) {
    const auto field = std::ranges::find(FFields, name, &TField::first);
    if (field == FFields.end()) {
        FFields.emplace_back(name, value);
    } else {
        field->second = value;
    }
}

void TFieldList::SetAll(const TFieldList& fields) {
    for (const auto& [name, value] : fields) Set(name, value);
}

String TEvent::Line() const {
    String line = Kind + " " + Subject;
    for (const auto& [name, value] : Fields) line += " " + name + "=" + value;
    return OnOneLine(line);
}

void TTranscript::Record(TEvent event) {
    if (OnRecord) OnRecord(event);
    const std::lock_guard lock(FLock);
    FEvents.push_back(std::move(event));
}

std::vector<TEvent> TTranscript::Events() const {
    const std::lock_guard lock(FLock);
    return FEvents;
}

std::vector<TEvent> TTranscript::Events(const String& kind) const {
    std::vector<TEvent> events = Events();
    std::erase_if(events, [&](const TEvent& event) { return event.Kind != kind; });
    return events;
}

std::vector<TEvent> TTranscript::Events(const String& kind, const String& subject) const {
    std::vector<TEvent> events = Events(kind);
    std::erase_if(events, [&](const TEvent& event) { return event.Subject != subject; });
    return events;
}

String TTranscript::Text() const {
    String text;
    for (const TEvent& event : Events()) text += event.Line() + "\n";
    return text;
}

void TTranscript::Clear() {
    const std::lock_guard lock(FLock);
    FEvents = {};
}

TTranscript& Transcript() { return Session<TTranscript>(); }

void RecordCall(const String& operation, TFieldList arguments) {
    Transcript().Record({"call", operation, std::move(arguments)});
}

}  // namespace host
