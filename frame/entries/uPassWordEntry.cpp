#include "frame/entries/uPassWordEntry.h"

#include <algorithm>
#include <cstring>

#include "runtime/base/uException.h"

namespace {

// The library's blocks hold sending forms, and a freed block keeps its bytes until the heap gives it out again. So
// every block is wiped as it goes back, and a block that grows or shrinks always moves, so that the old one, or the
// tail that a shrink in place would give back, is wiped too.

SIZE_T SizeOf(HANDLE heap, const void* block) {
    const SIZE_T size = HeapSize(heap, 0, block);
    return size == static_cast<SIZE_T>(-1) ? 0 : size;
}

void* WINAPI Alloc(HANDLE heap, uint32_t size) { return HeapAlloc(heap, 0, size); }

BOOL WINAPI Free(HANDLE heap, void* block) {
    if (block) SecureZeroMemory(block, SizeOf(heap, block));
    return HeapFree(heap, 0, block);
}

void* WINAPI ReAlloc(HANDLE heap, void* block, uint32_t size) {
    if (!block) return nullptr;
    void* const moved = HeapAlloc(heap, 0, size);
    if (!moved) return nullptr;  // the old block stays the caller's, as with any failed resize
    memcpy(moved, block, std::min<SIZE_T>(size, SizeOf(heap, block)));
    Free(heap, block);
    return moved;
}

}  // namespace

TPassWordEntry::TPassWordEntry() : FMemFuncs{HeapCreate(0, 0, 0), Alloc, ReAlloc, Free} {
    if (!FMemFuncs.Heap) RaiseLastOSError("Creating the password heap");
}

TPassWordEntry::~TPassWordEntry() { HeapDestroy(FMemFuncs.Heap); }

String TPassWordEntry::Encrypt(const String& plain) const {
    const String copy(plain.View());
    int length = 0;
    void* block = nullptr;
    const Finally giveBack([&] {
        if (block) FMemFuncs.Free(FMemFuncs.Heap, block);
    });

    const bool encrypted = Call(api::Encrypt, 0, copy.Length(), copy.CStr(), length, block, &FMemFuncs) != 0;
    if (!encrypted || !block || length <= 0) return {};
    // A length beyond the block would send whatever lies behind it on the heap.
    const SIZE_T blockSize = HeapSize(FMemFuncs.Heap, 0, block);
    if (blockSize == static_cast<SIZE_T>(-1) || static_cast<SIZE_T>(length) > blockSize) return {};
    return String(static_cast<const char*>(block), length);
}
