// A program without a container: loads Login.dll, shuts it down twice and unloads it. The exit code says which step
// failed.
#include "runtime/base/uWindows.h"

int main() {
    const HMODULE module = LoadLibraryExW(L"Login.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module) return 1;
    const auto clearSingletons = reinterpret_cast<void(WINAPI*)()>(GetProcAddress(module, "ClearSingletons"));
    if (!clearSingletons) return 2;
    clearSingletons();
    clearSingletons();
    if (GetModuleHandleW(L"BizContnr.dll")) return 3;
    FreeLibrary(module);
    return GetModuleHandleW(L"Login.dll") ? 4 : 0;
}
