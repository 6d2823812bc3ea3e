// The debug-log library. Its lines stay in memory.
#pragma once

#include <mutex>

#include "runtime/base/uString.h"

namespace host {

// A line is "source: message", or "[Level] message". Safe on any thread.
class TDebugLog {
public:
    void Add(const String& line);
    TStringArray Lines() const;
    String Text() const;  // the lines, separated by line feeds
    void Clear();

private:
    mutable std::mutex FLock;
    TStringArray FLines;
};

TDebugLog& DebugLog();

}  // namespace host
