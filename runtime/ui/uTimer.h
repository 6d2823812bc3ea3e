// A timer that ticks in the message loop of the user-interface thread.
#pragma once

#include "runtime/base/uWindows.h"
#include "runtime/ui/uComponent.h"

// Off until it is enabled, in a layout too.
class TTimer : public TComponent {
public:
    explicit TTimer(int interval = 1000) : FInterval(interval) {}
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    int Interval() const { return FInterval; }  // milliseconds
    void SetInterval(int value);

    TNotifyEvent OnTimer;

    const TProperty* FindProperty(const String& name) const override;

    // How many timers of the process are running, of every library.
    static size_t RunningCount();

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
    void Restart();

    int FInterval;
    bool FEnabled = false;
    UINT_PTR FId = 0;
};
