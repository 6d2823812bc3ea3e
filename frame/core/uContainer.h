// Singletons that hold one list behind a lock of their own.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "frame/core/uSingleton.h"
#include "runtime/ui/uComponent.h"

template <class Item>
class TContnrList : public TSingleton {
public:
    // The list, for as long as this lives.
    struct TLockedList {
        std::unique_lock<std::recursive_mutex> Lock;
        std::vector<Item>& Items;
    };

    TLockedList LockList() { return {std::unique_lock(FLock), FItems}; }
    void Clear() { LockList().Items.clear(); }

private:
    std::vector<Item> FItems;
    std::recursive_mutex FLock;
};

// Owns its objects.
template <class Object>
class TContnrObjList : public TContnrList<std::unique_ptr<Object>> {
public:
    void Remove(const Object* object) {
        std::erase_if(this->LockList().Items, [object](const auto& item) { return item.get() == object; });
    }
};

class TContnrCompList : public TContnrObjList<TComponent> {};
