// A routine with a stack of its own that takes turns with the rest of its thread.
#pragma once

#include <functional>

#include "runtime/base/uWindows.h"

class TFiber {
public:
    explicit TFiber(std::function<void()> routine);  // which must not throw
    TFiber(const TFiber&) = delete;
    TFiber& operator=(const TFiber&) = delete;
    ~TFiber();

    void Resume();   // from outside: runs the routine until it suspends itself or ends
    void Suspend();  // from the routine
    bool IsRunning() const { return FRunning; }
    bool HasEnded() const { return FEnded; }

private:
    static void CALLBACK Start(void* self);

    std::function<void()> FRoutine;
    void* FThread;
    void* FFiber;
    bool FRunning = false;
    bool FEnded = false;
};
