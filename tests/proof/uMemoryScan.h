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
    // A secret that exists only at run time, such as a sending form. Its holder wipes the text as it drops it.
    explicit TMaskedSecret(const String& plain) {
        for (const char c : plain) FMasked.push_back(static_cast<uint8_t>(c) ^ kMask);
    }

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

// One copy of characters of a secret.
struct TSecretCopy {
    const uint8_t* Address;
    int Step;  // 1 for GBK, 2 for UTF-16
    MEMORY_BASIC_INFORMATION Region;
    int From = 0;  // the first character of the secret that it holds
};

namespace memory_scan {

inline bool IsReadableAndWritable(const MEMORY_BASIC_INFORMATION& region) {
    constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return region.State == MEM_COMMIT && (region.Protect & kWritable) && !(region.Protect & PAGE_GUARD)
        && !(region.Protect & PAGE_NOACCESS);
}

inline bool MatchesAt(const uint8_t* at, const uint8_t* end, const TMaskedSecret& secret, int from, int length,
                      int step) {
    if (end - at < static_cast<ptrdiff_t>(length) * step) return false;
    for (int i = 0; i < length; ++i) {
        if (at[i * step] != static_cast<uint8_t>(secret.At(from + i))) return false;
        if (step == 2 && at[i * step + 1] != 0) return false;
    }
    return true;
}

constexpr size_t kMostReported = 64;

// Adds the places in [start, end) where `length` characters of the secret lie from character `from` on. Adds nothing
// beyond the room that the list has, so that the search changes no heap while it reads it.
inline void FindIn(const uint8_t* start, const uint8_t* end, const MEMORY_BASIC_INFORMATION& region,
                   const TMaskedSecret& secret, int from, int length, std::vector<TSecretCopy>& copies) {
    const char first = secret.At(from);
    for (const auto* at = start; at < end && (at = static_cast<const uint8_t*>(memchr(at, first, end - at))); ++at) {
        for (const int step : {1, 2}) {
            if (MatchesAt(at, end, secret, from, length, step) && copies.size() < kMostReported)
                copies.push_back({at, step, region, from});
        }
    }
}

}  // namespace memory_scan

// Every place where `length` characters of the secret lie, from character `from` on, in either form. The memory is
// read in place: a copy of it would be one more copy of the secret.
inline std::vector<TSecretCopy> FindSecretCopies(const TMaskedSecret& secret, int length, int from = 0) {
    std::vector<TSecretCopy> copies;
    copies.reserve(memory_scan::kMostReported);
    MEMORY_BASIC_INFORMATION region{};
    for (auto* next = static_cast<const uint8_t*>(nullptr); VirtualQuery(next, &region, sizeof region) == sizeof region;
         next = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize) {
        if (!memory_scan::IsReadableAndWritable(region)) continue;
        const auto* const start = static_cast<const uint8_t*>(region.BaseAddress);
        memory_scan::FindIn(start, start + region.RegionSize, region, secret, from, length, copies);
    }
    return copies;
}

// Every free block of every heap of the process that holds `length` characters of the secret in a row, from any of
// its characters on: what a block that was freed unwiped leaves behind.
inline std::vector<TSecretCopy> FindSecretInFreeBlocks(const TMaskedSecret& secret, int length) {
    std::vector<TSecretCopy> copies;
    copies.reserve(memory_scan::kMostReported);
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    for (const HANDLE heap : heaps) {
        // Locked, so that no other thread changes the blocks under the walk.
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            constexpr WORD kNotFree = PROCESS_HEAP_ENTRY_BUSY | PROCESS_HEAP_REGION | PROCESS_HEAP_UNCOMMITTED_RANGE;
            if (entry.wFlags & kNotFree) continue;
            const auto* const start = static_cast<const uint8_t*>(entry.lpData);
            MEMORY_BASIC_INFORMATION region{};
            VirtualQuery(start, &region, sizeof region);
            // One piece is enough to tell of a block.
            const size_t before = copies.size();
            for (int from = 0; from + length <= secret.Length() && copies.size() == before; ++from)
                memory_scan::FindIn(start, start + entry.cbData, region, secret, from, length, copies);
        }
        HeapUnlock(heap);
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
    snprintf(line, sizeof line,
             "%s copy from character %d at %p, %zu bytes into a %s region of %zu bytes, protection %lx, after:",
             copy.Step == 1 ? "GBK" : "UTF-16", copy.From, static_cast<const void*>(copy.Address),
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
