// The usage-tracking library. It reports to nobody: its operations are "call" events under the names of the exports.
#pragma once

#include <optional>

#include "frame/intf/uGlobalStruct.h"

namespace host {

struct TUsageTrack {
    int Tracker = 1;                   // the handle that it hands out
    std::optional<TTrackProxy> Proxy;  // the last one that it was given
    String TokenAuth;                  // the option that the transcript masks
};

TUsageTrack& UsageTrack();

}  // namespace host
