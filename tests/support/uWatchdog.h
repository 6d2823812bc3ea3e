// Tells which case of a test ended the program, by a crash or by hanging: either ends the program before GoogleTest can
// tell anything, and a hang would hold its shard until the shard's time is up.
//
//     TWatchdog watchdog(std::chrono::seconds(20));
//     for (const TCase& c : cases) {
//         watchdog.Start(c.Name);
//         ...
//     }
//     watchdog.Start({});
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"

// One at a time.
class TWatchdog {
public:
    // A case that runs longer than `patience` ends the program with its name.
    explicit TWatchdog(std::chrono::seconds patience);
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;
    ~TWatchdog();

    // The case that runs from now on; the empty name while none does.
    void Start(const String& caseName);

    // The thread that watches, while a watchdog lives.
    static DWORD ThreadId();

private:
    void Watch();

    std::chrono::seconds FPatience;
    LPTOP_LEVEL_EXCEPTION_FILTER FPrevious;
    std::mutex FLock;
    std::condition_variable FChanged;
    uint64_t FCase = 0;
    bool FEnded = false;
    std::thread FThread;
};
