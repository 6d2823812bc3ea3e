#include "runtime/ui/uTimer.h"

#include <map>

#include "runtime/ui/uLayout.h"
#include "runtime/ui/uMessages.h"

namespace {

const TLayoutClass<TTimer> kTimerClass("TTimer");

// Never freed: a timer of another library may be stopped while the process ends.
std::map<UINT_PTR, TTimer*>& RunningTimers() {
    static auto& timers = *new std::map<UINT_PTR, TTimer*>;
    return timers;
}

}  // namespace

TTimer::~TTimer() { SetEnabled(false); }

void TTimer::SetEnabled(bool value) {
    if (std::exchange(FEnabled, value) != value) Restart();
}

void TTimer::SetInterval(int value) {
    if (std::exchange(FInterval, value) != value) Restart();
}

void TTimer::Restart() {
    if (FId) {
        KillTimer(nullptr, FId);
        RunningTimers().erase(std::exchange(FId, 0));
    }
    if (!FEnabled || FInterval <= 0) return;
    FId = SetTimer(nullptr, 0, FInterval, &TimerProc);
    if (!FId) RaiseLastOSError("Starting a timer");
    RunningTimers()[FId] = this;
}

size_t TTimer::RunningCount() { return RunningTimers().size(); }

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    const auto running = RunningTimers().find(id);
    if (running == RunningTimers().end()) return;
    const TTimer& timer = *running->second;
    const TBusyScope busy(timer.Owner());
    RunGuarded([&] { Fire(timer.OnTimer); });
}

const TProperty* TTimer::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TTimer::Enabled, &TTimer::SetEnabled>("Enabled"),
        Published<&TTimer::Interval, &TTimer::SetInterval>("Interval"),
    };
    return FindIn(kProperties, name, TComponent::FindProperty(name));
}
