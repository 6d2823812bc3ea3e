// An exported function described once, by name and type, for the library that offers it and for its callers.
#pragma once

#include "runtime/base/uException.h"
#include "runtime/base/uSystem.h"

template <class Signature>
struct TStdcallExport;

template <class Result, class... Params>
struct TStdcallExport<Result(Params...)> {
    using Function = Result WINAPI(Params...);
    const char* Name;
};

template <class Signature>
struct TCdeclExport {
    using Function = Signature;
    const char* Name;
};

// Describes an export by the name that the library gives it.
#define STDCALL_EXPORT(name, ...) \
    inline constexpr TStdcallExport<__VA_ARGS__> name { #name }
#define CDECL_EXPORT(name, ...) \
    inline constexpr TCdeclExport<__VA_ARGS__> name { #name }

// The export's address in a module. Null for a null module or a missing export.
template <class Export>
typename Export::Function* Resolve(HMODULE module, const Export& description) {
    return FindExport<typename Export::Function>(module, description.Name);
}

// The same, for a caller that cannot go on without it: a missing export throws.
template <class Export>
typename Export::Function* Require(HMODULE module, const Export& description, const char* libraryName) {
    if (const auto function = Resolve(module, description)) return function;
    throw Exception(String(libraryName) + " does not export " + description.Name);
}
