// Looks for copies of a secret in the process's writable memory. The secret itself stays masked, so that the search
// cannot find a copy of its own making: its plain text exists a byte at a time, during a comparison.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/base/uString.h"
#include "runtime/base/uText.h"
#include "runtime/base/uWindows.h"

// An ASCII secret, as the secure input takes it, so that its GBK form is its bytes and its UTF-16 form is each byte
// followed by a zero.
class TMaskedSecret {
public:
    static constexpr uint8_t kMask = 0xA5;

    // At compile time, so that no section of the program holds the plain text either.
    template <size_t N>
    static consteval std::array<uint8_t, N - 1> Mask(const char (&plain)[N]) {
        std::array<uint8_t, N - 1> masked{};
        for (size_t i = 0; i + 1 < N; ++i) masked[i] = static_cast<uint8_t>(plain[i]) ^ kMask;
        return masked;
    }

    template <size_t N>
    explicit TMaskedSecret(const std::array<uint8_t, N>& masked) : FMasked(masked.begin(), masked.end()) {}

    int Length() const { return static_cast<int>(FMasked.size()); }
    char At(int index) const { return static_cast<char>(FMasked[index] ^ kMask); }
    // The whole text, for those that must have it: the broker that checks it. Its holder wipes it as it drops it.
    String Plain() const {
        String plain(Length(), '\0');
        for (int i = 0; i < Length(); ++i) plain.MutableData()[i] = At(i);
        return plain;
    }

private:
    std::vector<uint8_t> FMasked;
};

// One copy of the first characters of a secret.
struct TSecretCopy {
    const uint8_t* Address;
    int Step;  // 1 for GBK, 2 for UTF-16
    MEMORY_BASIC_INFORMATION Region;
};

namespace memory_scan {

inline bool IsReadableAndWritable(const MEMORY_BASIC_INFORMATION& region) {
    constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return region.State == MEM_COMMIT && (region.Protect & kWritable) && !(region.Protect & PAGE_GUARD)
        && !(region.Protect & PAGE_NOACCESS);
}

inline bool MatchesAt(const uint8_t* at, const uint8_t* end, const TMaskedSecret& secret, int length, int step) {
    if (end - at < static_cast<ptrdiff_t>(length) * step) return false;
    for (int i = 0; i < length; ++i) {
        if (at[i * step] != static_cast<uint8_t>(secret.At(i))) return false;
        if (step == 2 && at[i * step + 1] != 0) return false;
    }
    return true;
}

}  // namespace memory_scan

// Every place where the first `length` characters of the secret lie, in either form. The memory is read in place:
// a copy of it would be one more copy of the secret.
inline std::vector<TSecretCopy> FindSecretCopies(const TMaskedSecret& secret, int length) {
    constexpr size_t kMostReported = 64;
    // Room made first, so that the search changes no heap while it reads it.
    std::vector<TSecretCopy> copies;
    copies.reserve(kMostReported);
    MEMORY_BASIC_INFORMATION region{};
    for (auto* next = static_cast<const uint8_t*>(nullptr); VirtualQuery(next, &region, sizeof region) == sizeof region;
         next = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize) {
        if (!memory_scan::IsReadableAndWritable(region)) continue;
        const auto* const start = static_cast<const uint8_t*>(region.BaseAddress);
        const auto* const end = start + region.RegionSize;
        const char first = secret.At(0);
        for (const auto* at = start; (at = static_cast<const uint8_t*>(memchr(at, first, end - at))); ++at) {
            for (const int step : {1, 2}) {
                if (memory_scan::MatchesAt(at, end, secret, length, step) && copies.size() < kMostReported)
                    copies.push_back({at, step, region});
            }
        }
    }
    return copies;
}

// Where a copy lies, and the bytes before it, for a failure message.
inline std::string DescribeSecretCopy(const TSecretCopy& copy) {
    constexpr int kBytesBefore = 16;
    const auto* const base = static_cast<const uint8_t*>(copy.Region.BaseAddress);
    const char* const type = copy.Region.Type == MEM_IMAGE ? "image"
        : copy.Region.Type == MEM_MAPPED                   ? "mapped"
                                                           : "private";
    char line[200];
    snprintf(line, sizeof line, "%s copy at %p, %zu bytes into a %s region of %zu bytes, protection %lx, after:",
             copy.Step == 1 ? "GBK" : "UTF-16", static_cast<const void*>(copy.Address),
             static_cast<size_t>(copy.Address - base), type, static_cast<size_t>(copy.Region.RegionSize),
             static_cast<unsigned long>(copy.Region.Protect));
    std::string text = line;
    for (const uint8_t* at = std::max(base, copy.Address - kBytesBefore); at < copy.Address; ++at) {
        snprintf(line, sizeof line, " %02X", *at);
        text += line;
    }
    if (copy.Region.Type == MEM_IMAGE) {
        wchar_t module[MAX_PATH] = {};
        GetModuleFileNameW(static_cast<HMODULE>(copy.Region.AllocationBase), module, MAX_PATH);
        text += " in ";
        text += FromWide(module).CStr();
    }
    return text;
}
