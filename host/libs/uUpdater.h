// The updater library. It installs nothing: its answers are preset, and its operations are "call" events.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/base/uString.h"

namespace host {

struct TUpdater {
    String Version = "1.0.0.1";
    // The answer of IsSysNeedUpdate. When it is not preset, the upgrade text is read as that number.
    std::optional<uint8_t> NeedUpdate;
    uint8_t UpdateResult = 2;  // the answer of DoUpdaterEx: 0 ends the application, 1 goes on, 2 has failed

    // The stored update information.
    String CRC;
    String Content;
    String FileName = "UpdateInfo.txt";
    String LocalFileName = "UpdateLocal.txt";
    String VersionMark = "0123456789ABCDEF0123456789ABCDEF";
    String ClientMark = "ReferenceHost";
};

TUpdater& Updater();

}  // namespace host
