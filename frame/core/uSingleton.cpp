#include "frame/core/uSingleton.h"

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>

namespace {

struct TByName {
    bool operator()(const char* a, const char* b) const { return _stricmp(a, b) < 0; }
};

using TInstances = std::map<const char*, std::unique_ptr<TSingleton>, TByName>;

std::recursive_mutex registryLock;
// No owner, by intent: singletons call into the host when they go, which must not happen under the loader lock.
TInstances* registry = nullptr;

// The compiler's name of a class is its length followed by the name itself.
const char* ClassName(const std::type_info& type) { return type.name() + std::strspn(type.name(), "0123456789"); }

// The instance leaves the registry before it goes, so that its destructor cannot find it there.
void Free(TInstances::iterator entry) { registry->extract(entry); }

}  // namespace

TSingleton& TSingletonList::GetInstance(const std::type_info& type, std::unique_ptr<TSingleton> (*create)()) {
    const std::lock_guard lock(registryLock);
    if (!registry) registry = new TInstances;
    if (const auto entry = registry->find(ClassName(type)); entry != registry->end()) return *entry->second;

    TSingleton& instance = *registry->emplace(ClassName(type), create()).first->second;
    instance.AfterCreate();
    return instance;
}

void TSingletonList::RemoveInstance(const std::type_info& type) {
    const std::lock_guard lock(registryLock);
    if (!registry) return;
    if (const auto entry = registry->find(ClassName(type)); entry != registry->end()) Free(entry);
}

void TSingletonList::FreeAllSingletons() {
    const std::lock_guard lock(registryLock);
    while (registry && !registry->empty()) Free(std::prev(registry->end()));
    delete registry;
    registry = nullptr;
}
