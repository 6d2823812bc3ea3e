// A folder of a test's own under the temporary folder, removed with all that is in it.
#pragma once

#include <filesystem>

#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"

class TScratchFolder {
public:
    TScratchFolder() { ForceDirectories(FPath); }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    ~TScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Wide(FPath).View(), ignored);
    }

    const String& Path() const { return FPath; }  // with its trailing backslash

private:
    String FPath = Format("%s\\scratch-%d\\", EnvironmentVariable("TEMP"), Random(INT_MAX));
};
