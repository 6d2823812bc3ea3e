#include "tests/support/uWatchdog.h"

#include <atomic>
#include <cstdio>

namespace {

// Read by a crash, which may happen on any thread, and written only by the thread of the test.
String runningCase;
std::atomic<DWORD> watchdogThread = 0;

LONG WINAPI TellCaseOfCrash(EXCEPTION_POINTERS* exception) {
    std::fprintf(stderr, "Crashed (code %08lX) in %s\n",
                 static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode), runningCase.CStr());
    std::fflush(stderr);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

TWatchdog::TWatchdog(std::chrono::seconds patience)
    : FPatience(patience), FPrevious(SetUnhandledExceptionFilter(&TellCaseOfCrash)), FThread([this] { Watch(); }) {
    std::unique_lock lock(FLock);
    FChanged.wait(lock, [] { return watchdogThread != 0; });
}

TWatchdog::~TWatchdog() {
    {
        const std::lock_guard lock(FLock);
        FEnded = true;
    }
    FChanged.notify_all();
    FThread.join();
    watchdogThread = 0;
    SetUnhandledExceptionFilter(FPrevious);
}

void TWatchdog::Start(const String& caseName) {
    const std::lock_guard lock(FLock);
    runningCase = caseName;
    ++FCase;
    FChanged.notify_all();
}

DWORD TWatchdog::ThreadId() { return watchdogThread; }

void TWatchdog::Watch() {
    std::unique_lock lock(FLock);
    watchdogThread = GetCurrentThreadId();
    FChanged.notify_all();
    while (!FEnded) {
        const uint64_t watched = FCase;
        if (FChanged.wait_for(lock, FPatience, [&] { return FEnded || FCase != watched; })) continue;
        if (runningCase.IsEmpty()) continue;
        std::fprintf(stderr, "%s hangs\n", runningCase.CStr());
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
}
