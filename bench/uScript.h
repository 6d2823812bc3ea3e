// What the benchmark drives windows with and times them by: a script of steps on a timer, so that it goes on inside
// the module's modal loops, and hooks that see the moment when a window has painted or an edit has changed.
#pragma once

#include <deque>
#include <functional>

#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"

// Milliseconds from an arbitrary start, to a microsecond.
double NowMs();

// Steps in order: each acts once its condition holds, one a tick. A step that waits too long ends the script. A step
// may run a script of its own, which ticks in its place until it stops.
class TScript {
public:
    TScript() = default;
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;
    ~TScript() { Stop(); }

    void Then(std::function<bool()> ready, std::function<void()> act);
    void Wait(int ticks);
    void Start();
    void Stop();
    bool Done() const { return FSteps.empty() && !FTimedOut; }

private:
    struct TStep {
        std::function<bool()> Ready;
        std::function<void()> Act;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Step();

    std::deque<TStep> FSteps;
    TScript* FOuter = nullptr;  // the one whose step started this
    UINT_PTR FTimer = 0;
    double FStepStart = 0;
    bool FBusy = false;
    bool FTimedOut = false;
};

// Knows when the first window whose root the test accepts has finished painting: a paint has returned and none is left.
class TPaintWatch {
public:
    explicit TPaintWatch(std::function<bool(HWND root)> isTarget);
    TPaintWatch(const TPaintWatch&) = delete;
    TPaintWatch& operator=(const TPaintWatch&) = delete;
    ~TPaintWatch();

    bool Finished() const { return FFinishedAt != 0; }
    double FinishedAt() const { return FFinishedAt; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    std::function<bool(HWND)> FIsTarget;
    HHOOK FHook;
    HWND FMarker;
    HWND FRoot = nullptr;
    double FFinishedAt = 0;
};

// Presses a key and knows when the edit's text has changed.
class TKeyWatch {
public:
    TKeyWatch();
    TKeyWatch(const TKeyWatch&) = delete;
    TKeyWatch& operator=(const TKeyWatch&) = delete;
    ~TKeyWatch();

    void Press(HWND edit, WORD key);
    bool Shown() const { return FShownAt != 0; }
    double Elapsed() const { return FShownAt - FPressedAt; }

private:
    static LRESULT CALLBACK EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void Release();

    HWND FEdit = nullptr;
    WNDPROC FPrevious = nullptr;
    int FLength = 0;
    double FPressedAt = 0;
    double FShownAt = 0;
};
