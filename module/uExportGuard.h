// An export's body, run so that no exception of the module reaches its host: one that escapes is logged, and the
// export answers as for a failure.
#pragma once

#include <utility>

#include "frame/entries/uDebugEntry.h"
#include "runtime/base/uException.h"

template <class Result, class Body>
Result RunExport(const char* name, Result failed, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        try {
            WriteLog(name, CurrentExceptionMessage());
        } catch (...) {  // a log that fails must not take the host with it
        }
        return failed;
    }
}
