// The fixture for the frame, which is linked into this program and finds the real reference host.
#pragma once

#include "frame/core/uSingleton.h"
#include "frame/core/uThreadPool.h"
#include "host/libs/uLoader.h"
#include "tests/support/uHostTest.h"

class FrameTest : public HostTest {
protected:
    ~FrameTest() override {
        WaitForWorkItems();
        TSingletonList::FreeAllSingletons();
    }

    // The library's exports are from now on those of this program.
    static void Imitate(const char* library) { host::Substitute(library, GetModuleHandleW(nullptr)); }
};
