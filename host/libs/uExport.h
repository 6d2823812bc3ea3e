// Exports a function of the reference host under a plain name, the same on both architectures, for GetProcAddress.
#pragma once

#include <type_traits>

// The function may have any name and linkage, so the exported name is free to clash with a Win32 one:
//
//     int __stdcall ShowBox(const String& text, int flags) { ... }
//     HOST_EXPORT("MessageBox", ShowBox);
//
// The export is a jump to the function, announced to the linker in the object file's directive section. It is kept out
// of the import library, where it could hide a function of the system.
#define HOST_EXPORT(name, function) HOST_EXPORT_NUMBERED(name, function, __COUNTER__)

#define HOST_EXPORT_NUMBERED(name, function, number) HOST_EXPORT_DEFINE(name, function, number)
#define HOST_EXPORT_DEFINE(name, function, number)                                                                   \
    [[gnu::used]] static void HostExport##number() {                                                                 \
        asm("jmp 1f\n"                                                                                               \
            ".globl " HOST_EXPORT_SYMBOL_PREFIX "HostExport_" name "\n" HOST_EXPORT_SYMBOL_PREFIX "HostExport_" name \
            ": jmp %P0\n"                                                                                            \
            ".section .drectve\n"                                                                                    \
            ".ascii \" -export:" name "=HostExport_" name                                                            \
            ",PRIVATE\"\n"                                                                                           \
            ".text\n"                                                                                                \
            "1:" ::"X"(function));                                                                                   \
    }                                                                                                                \
    static_assert(true)

#ifdef _WIN64
#define HOST_EXPORT_SYMBOL_PREFIX ""
#else
#define HOST_EXPORT_SYMBOL_PREFIX "_"
#endif

// Exports the function that bears the name of one of the descriptions in `api`, and must have its type.
#define HOST_EXPORT_API(name)                                                     \
    static_assert(std::is_same_v<decltype(name), decltype(api::name)::Function>); \
    HOST_EXPORT(#name, name)
