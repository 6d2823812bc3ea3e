#include "host/libs/uSession.h"

#include <mutex>
#include <vector>

#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"

namespace host {
namespace {

struct TSlot {
    const std::type_info* Type;
    std::shared_ptr<void> Object;
};

struct TSlots {
    std::recursive_mutex Lock;  // an object's constructor may ask for others
    std::vector<TSlot> Items;
};

// Never destroyed: what a program leaves at its exit must not be freed under the loader lock.
TSlots& Slots() {
    static TSlots& slots = *new TSlots;
    return slots;
}

}  // namespace

String AppFolder() {
    static const String folder = ExtractFilePath(ModuleFileName());
    return folder;
}

void EndSession() {
    TSlots& slots = Slots();
    const std::lock_guard lock(slots.Lock);
    while (!slots.Items.empty()) {
        // Out of the list before it goes, since its destructor may ask for others.
        const TSlot last = std::move(slots.Items.back());
        slots.Items.pop_back();
    }
}

std::shared_ptr<void> SessionObject(const std::type_info& type, std::shared_ptr<void> (*create)()) {
    TSlots& slots = Slots();
    const std::lock_guard lock(slots.Lock);
    for (const TSlot& slot : slots.Items) {
        if (*slot.Type == type) return slot.Object;
    }
    std::shared_ptr<void> object = create();
    slots.Items.push_back({&type, object});
    return object;
}

}  // namespace host
