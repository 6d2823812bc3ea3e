// The module's start and end.

#include "frame/core/uSingleton.h"
#include "frame/core/uThreadPool.h"
#include "runtime/base/uSystem.h"
#include "runtime/ui/uApplication.h"
#include "runtime/ui/uGraphics.h"

// Runs under the loader lock, so everything that needs another library waits for its first use.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) RegisterJpegFormat();
    return TRUE;
}

// Work items and windows go first, since both use singletons.
extern "C" void WINAPI ClearSingletons() {
    WaitForWorkItems();
    Application().FreeFormsOf(ModuleOfAddress(reinterpret_cast<const void*>(&ClearSingletons)));
    TSingletonList::FreeAllSingletons();
}
