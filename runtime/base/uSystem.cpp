#include "runtime/base/uSystem.h"

#include <bcrypt.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdint>
#include <utility>

#include "runtime/base/uException.h"
#include "runtime/base/uText.h"

namespace {

constexpr int kLongestPath = 32767;

const wchar_t* NullIfEmpty(const Wide& text) { return text.Length() > 0 ? text.View().data() : nullptr; }

bool IsFullPath(const String& path) {
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    return (path[1] == ':' && isSeparator(path[2])) || (isSeparator(path[0]) && isSeparator(path[1]));
}

uint32_t RandomBits() {
    uint32_t bits = 0;
    if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&bits), sizeof bits, BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0)
        throw EOSError("The system's random source failed");
    return bits;
}

}  // namespace

String ModuleFileName(HMODULE module) {
    Wide name(kLongestPath);
    return FromWide({name.Data(), GetModuleFileNameW(module, name.Data(), name.Length())});
}

HMODULE ModuleOfAddress(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<const wchar_t*>(address), &module);
    return module;
}

TStringArray CommandLineArguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    const Finally release([words] { LocalFree(words); });
    TStringArray arguments;
    for (int i = 1; words && i < count; ++i) arguments.push_back(FromWide(words[i]));
    return arguments;
}

String EnvironmentVariable(const String& name) {
    Wide value(static_cast<int>(GetEnvironmentVariableW(Wide(name), nullptr, 0)));
    GetEnvironmentVariableW(Wide(name), value.Data(), value.Length());
    return FromWide(value.Data());
}

String ComputerName() {
    Wide name(MAX_COMPUTERNAME_LENGTH);
    DWORD size = name.Length() + 1;
    return GetComputerNameW(name.Data(), &size) ? FromWide(name.Data()) : String();
}

bool ShellOpen(const String& verb, const String& target, const String& parameters, const String& folder, HWND owner,
               int show) {
    constexpr INT_PTR kLastErrorCode = 32;
    const HINSTANCE result = ShellExecuteW(owner, NullIfEmpty(Wide(verb)), Wide(target), NullIfEmpty(Wide(parameters)),
                                           NullIfEmpty(Wide(folder)), show);
    return reinterpret_cast<INT_PTR>(result) > kLastErrorCode;
}

// Backslashes are doubled only before a quote. This works on the wide text, which is what the program will parse.
String QuoteArgument(const String& text) {
    const Wide wide(text);
    String quoted = "\"";
    int backslashes = 0;
    for (const wchar_t c : wide.View()) {
        if (c == L'\0') break;  // it would end the command line inside the quotes
        if (c == L'"') quoted += String(backslashes + 1, '\\');
        backslashes = c == L'\\' ? backslashes + 1 : 0;
        quoted += FromWide({&c, 1});
    }
    return quoted + String(backslashes, '\\') + '"';
}

bool StartProgram(const String& commandLine, int show) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION process;
    if (!CreateProcessW(nullptr, Wide(commandLine).Data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Any other name would be searched for, also in folders where somebody else can put a library.
TLibrary::TLibrary(const String& fullPath) {
    if (IsFullPath(fullPath))
        FModule = LoadLibraryExW(Wide(fullPath.Replaced("/", "\\")), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

TLibrary::TLibrary(TLibrary&& other) noexcept : FModule(std::exchange(other.FModule, nullptr)) {}

TLibrary& TLibrary::operator=(TLibrary&& other) noexcept {
    TLibrary taken(std::move(other));
    std::swap(FModule, taken.FModule);
    return *this;
}

TLibrary::~TLibrary() {
    if (FModule) FreeLibrary(FModule);
}

TComScope::TComScope() : FInitialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

TComScope::~TComScope() {
    if (FInitialised) CoUninitialize();
}

int Random(int range) {
    if (range <= 1) return 0;
    const uint32_t count = range;
    const uint32_t unbiasedLimit = UINT32_MAX - UINT32_MAX % count;
    uint32_t bits = RandomBits();
    while (bits >= unbiasedLimit) bits = RandomBits();
    return static_cast<int>(bits % count);
}
