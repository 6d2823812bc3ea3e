// The time that the host spends serving the module's requests and saving its files, which the benchmark sets apart
// from the module's own.
#pragma once

#include <atomic>
#include <cstdint>

namespace host {

// In microseconds, over every thread, since the program started.
std::atomic<int64_t>& HostMicroseconds();

// Adds its lifetime to HostMicroseconds.
class THostTimer {
public:
    THostTimer();
    THostTimer(const THostTimer&) = delete;
    THostTimer& operator=(const THostTimer&) = delete;
    ~THostTimer();

private:
    int64_t FStart;
};

}  // namespace host
