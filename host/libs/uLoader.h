// The container's loader. This one DLL stands in for every library that the module asks it for.
#pragma once

#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"

namespace host {

// From now on the loader answers as if the library were not installed, or again as if it were.
void Withhold(const String& fileName, bool withheld = true);
// From now on the loader answers with another module, such as a test program that exports a faulty library.
void Substitute(const String& fileName, HMODULE module);

// The file names for which the loader answers with this DLL.
TStringArray ServedLibraries();

}  // namespace host
