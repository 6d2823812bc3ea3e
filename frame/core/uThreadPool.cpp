#include "frame/core/uThreadPool.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "runtime/base/uException.h"

namespace {

std::mutex pendingLock;
std::condition_variable nonePending;
int pendingCount = 0;

// One queued call. While it exists it counts as pending and holds a reference to the module.
class TUserWorkItem {
public:
    TUserWorkItem(ULONG flags, TWorkMethod method) : FFlags(flags), FMethod(std::move(method)) {
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&pendingCount), &FModule);
        const std::lock_guard lock(pendingLock);
        ++pendingCount;
    }

    ~TUserWorkItem() {
        FMethod = nullptr;
        if (FModule) FreeLibrary(FModule);
        const std::lock_guard lock(pendingLock);
        if (--pendingCount == 0) nonePending.notify_all();
    }

    static void CALLBACK Run(PTP_CALLBACK_INSTANCE call, void* self) {
        const std::unique_ptr<TUserWorkItem> item(static_cast<TUserWorkItem*>(self));
        // Only the pool can give the reference back safely: after the last instruction of this function.
        FreeLibraryWhenCallbackReturns(call, std::exchange(item->FModule, nullptr));
        if (item->FFlags & WT_EXECUTELONGFUNCTION) CallbackMayRunLong(call);
        try {
            item->FMethod();
        } catch (...) {
            // Nobody waits for the outcome.
        }
    }

private:
    ULONG FFlags;
    TWorkMethod FMethod;
    HMODULE FModule = nullptr;
};

}  // namespace

void QueueWorkItem(ULONG flags, TWorkMethod method) {
    if (!method) return;
    auto item = std::make_unique<TUserWorkItem>(flags, std::move(method));
    if (!TrySubmitThreadpoolCallback(TUserWorkItem::Run, item.get(), nullptr)) RaiseLastOSError("Queueing a work item");
    item.release();
}

void QueueLongWorkItem(TWorkMethod method) { QueueWorkItem(WT_EXECUTELONGFUNCTION, std::move(method)); }

void WaitForWorkItems() {
    std::unique_lock lock(pendingLock);
    nonePending.wait(lock, [] { return pendingCount == 0; });
}
