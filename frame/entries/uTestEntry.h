// The host's test library, which a tester can run from a login window.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TTestEntry : public TDLLEntry<TTestEntry, kTestLibrary> {
public:
    int DoTest() const { return Call(api::DoTest, 0); }
};

inline TTestEntry& TestEntry() { return TTestEntry::Instance(); }

inline int RunDllTest() { return TestEntry().DoTest(); }
