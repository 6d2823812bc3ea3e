#include "frame/entries/uDebugEntry.h"

void WriteLog(const String& source, const String& message) {
    DebugEntry().Debug().Try(&IDebug::WriteLog, source, message);
}

void WriteLevelLog(const String& message, TLogLevel level, int tag) {
    DebugEntry().Debug().Try(&IDebug::WriteLevelLog, message, level, tag);
}

int OpenDLLDebug() { return DebugEntry().DLLDebug(); }
