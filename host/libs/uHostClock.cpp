#include "host/libs/uHostClock.h"

#include "runtime/base/uWindows.h"

namespace host {
namespace {

int64_t Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

int64_t TicksPerSecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

}  // namespace

std::atomic<int64_t>& HostMicroseconds() {
    static std::atomic<int64_t> total{0};
    return total;
}

THostTimer::THostTimer() : FStart(Ticks()) {}

THostTimer::~THostTimer() {
    static const int64_t perSecond = TicksPerSecond();
    HostMicroseconds() += (Ticks() - FStart) * 1'000'000 / perSecond;
}

}  // namespace host
