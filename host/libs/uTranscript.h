// What the host has seen of the module, in order: each request, box, notification and other call worth telling.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "runtime/base/uString.h"

namespace host {

// Named texts in the order in which they were first set.
class TFieldList {
public:
    using TField = std::pair<String, String>;

    TFieldList() = default;
    TFieldList(std::initializer_list<TField> fields) : FFields(fields) {}

    bool Has(const String& name) const;
    String operator[](const String& name) const;  // empty when absent
    void Set(const String& name, const String& value);
    void SetAll(const TFieldList& fields);
    auto begin() const { return FFields.begin(); }
    auto end() const { return FFields.end(); }

private:
    std::vector<TField> FFields;
};

struct TEvent {
    String Kind;     // "request", "box", "notify", "connect", "call"
    String Subject;  // a request number, a box's text, a notification code, a site, an operation's name
    TFieldList Fields;

    String Line() const;  // kind, subject and name=value for each field
};

// Whoever records an event masks its secrets first. Safe on any thread.
class TTranscript {
public:
    void Record(TEvent event);
    std::vector<TEvent> Events() const;
    std::vector<TEvent> Events(const String& kind) const;
    std::vector<TEvent> Events(const String& kind, const String& subject) const;
    String Text() const;  // one line for each event
    void Clear();

    std::function<void(const TEvent&)> OnRecord;

private:
    mutable std::mutex FLock;
    std::vector<TEvent> FEvents;
};

TTranscript& Transcript();

// Records a call of a host operation.
void RecordCall(const String& operation, TFieldList arguments = {});

}  // namespace host
