#include "frame/entries/uPassWordEntry.h"

#include "runtime/base/uException.h"

namespace {

void* WINAPI Alloc(HANDLE heap, uint32_t size) { return HeapAlloc(heap, 0, size); }
void* WINAPI ReAlloc(HANDLE heap, void* block, uint32_t size) { return HeapReAlloc(heap, 0, block, size); }
BOOL WINAPI Free(HANDLE heap, void* block) { return HeapFree(heap, 0, block); }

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
