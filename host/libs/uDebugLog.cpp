#include "host/libs/uDebugLog.h"

#include "frame/intf/uServiceIntf.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

class TDebug : public TInterfacedObject<IDebug> {
public:
    void WriteLog(const String& source, const String& message) override { DebugLog().Add(source + ": " + message); }
    void WriteLevelLog(const String& message, TLogLevel level, int) override {
        DebugLog().Add(Format("[%s] %s", TableEntry(LogLevelNames, level), message));
    }
};

void WINAPI GetDebugIntf(Intf<IDebug>& debug) { debug = MakeIntf<TDebug>(); }
HOST_EXPORT("GetDebugIntf", GetDebugIntf);

void WINAPI GetTcpDebugIntf(Intf<ITcpDebug>& debug) { debug = MakeIntf<TInterfacedObject<ITcpDebug>>(); }
HOST_EXPORT("GetTcpDebugIntf", GetTcpDebugIntf);

int WINAPI ShowDebugWindow() {
    RecordCall("DLLDebug");
    return 1;
}
HOST_EXPORT("DLLDebug", ShowDebugWindow);

}  // namespace

void TDebugLog::Add(const String& line) {
    const std::lock_guard lock(FLock);
    FLines.push_back(line);
}

TStringArray TDebugLog::Lines() const {
    const std::lock_guard lock(FLock);
    return FLines;
}

void TDebugLog::Clear() {
    const std::lock_guard lock(FLock);
    FLines = {};
}

String TDebugLog::Text() const { return Join(Lines(), "\n"); }

TDebugLog& DebugLog() { return Session<TDebugLog>(); }

}  // namespace host
