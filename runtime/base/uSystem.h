// The running process and its surroundings: arguments, environment, libraries, other programs, COM.
#pragma once

#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"

String ModuleFileName(HMODULE module = nullptr);  // the full name; of the program itself for null
HMODULE ModuleOfAddress(const void* address);     // the program or library that holds the address
TStringArray CommandLineArguments();              // without the program's own name
String EnvironmentVariable(const String& name);
String ComputerName();

// Asks the shell to apply a verb to a file, program or address.
bool ShellOpen(const String& verb, const String& target, const String& parameters = {}, const String& folder = {},
               HWND owner = nullptr, int show = SW_SHOWNORMAL);
// The text as exactly one argument of a command line.
String QuoteArgument(const String& text);
// Starts a command line without waiting for it.
bool StartProgram(const String& commandLine, int show);

// The address of an export as a pointer to its function type. Null for a null module or a missing export.
template <class Function>
Function* FindExport(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// A library that is loaded by its full path and freed with its owner. Empty when it cannot be loaded.
class TLibrary {
public:
    TLibrary() = default;
    explicit TLibrary(const String& fullPath);
    TLibrary(TLibrary&& other) noexcept;
    TLibrary& operator=(TLibrary&& other) noexcept;
    ~TLibrary();

    explicit operator bool() const { return FModule != nullptr; }
    HMODULE Handle() const { return FModule; }
    template <class Function>
    Function* Find(const char* name) const {
        return FindExport<Function>(FModule, name);
    }

private:
    HMODULE FModule = nullptr;
};

// COM, initialised for the calling thread as a single-threaded apartment while this lives.
class TComScope {
public:
    TComScope();
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;
    ~TComScope();

private:
    bool FInitialised;
};

// A number from 0 to range - 1, from the system's random source, which needs no seed.
int Random(int range);
