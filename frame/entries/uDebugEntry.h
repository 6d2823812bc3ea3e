// The debug log. Its interfaces are fetched once: without the library at that moment, logging stays off.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TDebugEntry : public TDLLEntry<TDebugEntry, kDebugLibrary> {
public:
    const Intf<IDebug>& Debug() const { return FDebug; }
    int DLLDebug() const { return Call(api::DLLDebug, 0); }

private:
    Intf<IDebug> FDebug = Fetch(api::GetDebugIntf);
    Intf<ITcpDebug> FTcpDebug = Fetch(api::GetTcpDebugIntf);
};

inline TDebugEntry& DebugEntry() { return TDebugEntry::Instance(); }

void WriteLog(const String& source, const String& message);
void WriteLevelLog(const String& message, TLogLevel level, int tag);
int OpenDLLDebug();  // opens the library's debug window
