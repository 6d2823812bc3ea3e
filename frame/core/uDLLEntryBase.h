// The base of the entry classes, each of which calls the exports of one host library by name. The host loads the
// libraries; where one is missing, or lacks an export, a call answers its missing value and has no other effect.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "frame/core/uSingleton.h"
#include "frame/intf/uHostExports.h"
#include "frame/intf/uLibraryNames.h"

// The business container's library when it is loaded from the application folder, else the host's executable.
HMODULE ContainerModule();

class TDLLEntryBase : public TSingleton {
public:
    const char* DLLFileName() const { return FFileName; }

    // Runs "library", "library,export" or "library,export,parameter" and answers the export's result, or 0.
    intptr_t RunEntrySpec(const String& spec) const;

protected:
    explicit TDLLEntryBase(const char* fileName) : FFileName(fileName) {}

    // Resolved anew each time, so that a library that the host loads later is found.
    template <class Export>
    typename Export::Function* GetEntryProc(const Export& proc) const {
        return Resolve(LoadEntryModule(FFileName), proc);
    }

    template <class Export, class Result, class... Args>
    Result Call(const Export& proc, Result missing, Args&&... args) const {
        const auto function = GetEntryProc(proc);
        return function ? function(std::forward<Args>(args)...) : missing;
    }

    // Calls an export that has no result.
    template <class Export, class... Args>
    void Run(const Export& proc, Args&&... args) const {
        if (const auto function = GetEntryProc(proc)) function(std::forward<Args>(args)...);
    }

    // Calls an export that hands out an interface or a text through its first parameter.
    template <class Result, class... Params, class... Args>
    Result Fetch(const TStdcallExport<void(Result&, Params...)>& proc, Args&&... args) const {
        Result result;
        Run(proc, result, std::forward<Args>(args)...);
        return result;
    }

private:
    static HMODULE LoadEntryModule(const char* fileName);
    static intptr_t CallNoArg(const String& fileName, const String& procName);
    static intptr_t CallOneArg(const String& fileName, const String& procName, const String& param);

    const char* FFileName;
};

// An entry class with its library and its place in the registry.
template <class Self, const char* FileName>
class TDLLEntry : public TDLLEntryBase {
public:
    TDLLEntry() : TDLLEntryBase(FileName) {}
    static Self& Instance() { return TSingletonList::GetInstance<Self>(); }
};
