// Reference-counted interfaces: their identities, the pointer that holds them, and the bases that implement them.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/base/uWindows.h"

// The identity written as "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
consteval GUID ParseGuid(std::string_view text) {
    const auto hex = [text](size_t start, size_t digits) {
        unsigned long value = 0;
        for (const char c : text.substr(start, digits))
            value = value * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        return value;
    };
    GUID guid{hex(0, 8), static_cast<WORD>(hex(9, 4)), static_cast<WORD>(hex(14, 4)), {}};
    for (size_t i = 0; i < 8; ++i) guid.Data4[i] = static_cast<BYTE>(hex(i < 2 ? 19 + 2 * i : 20 + 2 * i, 2));
    return guid;
}

// The first line of every interface: its parent and its identity.
#define INTERFACE_ID(ParentInterface, text) \
    using Parent = ParentInterface;         \
    static constexpr GUID Iid = ParseGuid(text)

// The identity of one of our interfaces or of one of the system's.
template <class I>
const GUID& IidOf() {
    if constexpr (requires { I::Iid; }) {
        return I::Iid;
    } else {
        return __uuidof(I);
    }
}

// Holds one reference to an interface, or to an object that implements some.
template <class I>
class Intf {
public:
    Intf() = default;
    Intf(std::nullptr_t) {}
    Intf(I* pointer) : FPointer(pointer) {
        if (FPointer) FPointer->AddRef();
    }
    Intf(const Intf& other) : Intf(other.FPointer) {}
    Intf(Intf&& other) noexcept : FPointer(std::exchange(other.FPointer, nullptr)) {}
    template <class Derived>
    requires std::convertible_to<Derived*, I*> Intf(const Intf<Derived>& other) : Intf(other.Get()) {}
    Intf& operator=(Intf other) noexcept {
        std::swap(FPointer, other.FPointer);
        return *this;
    }
    ~Intf() {
        if (FPointer) FPointer->Release();
    }

    I* Get() const { return FPointer; }
    I* operator->() const { return FPointer; }
    I& operator*() const { return *FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }
    bool operator==(const Intf&) const = default;

    // Calls an operation when there is an object. Without one, the result is false, 0, null or the empty text.
    template <class Operation, class... Args>
    auto Try(Operation operation, Args&&... args) const {
        using Result = decltype((FPointer->*operation)(std::forward<Args>(args)...));
        return FPointer ? (FPointer->*operation)(std::forward<Args>(args)...) : Result();
    }

    // Lets the reference go and answers the place where a system function stores a new one.
    I** Put() {
        *this = nullptr;
        return &FPointer;
    }

    // The same object as another interface. Null when it lacks that interface, or when this is null.
    template <class Other>
    Intf<Other> As() const {
        Intf<Other> other;
        if (FPointer) FPointer->QueryInterface(IidOf<Other>(), reinterpret_cast<void**>(other.Put()));
        return other;
    }

private:
    I* FPointer = nullptr;
};

// Implements the interfaces, and their parents, for an object that has an owner: references do not keep it alive.
template <class First, class... Others>
class TInterfacedPersistent : public First, public Others... {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = Find<First>(this, iid);
        ((*object = *object ? *object : Find<Others>(this, iid)), ...);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

protected:
    virtual ~TInterfacedPersistent() = default;

private:
    template <class I>
    static void* Find(I* self, REFIID iid) {
        if (iid == IidOf<I>()) return self;
        if constexpr (requires { typename I::Parent; }) {
            return Find<typename I::Parent>(self, iid);
        } else {
            return iid == IidOf<IUnknown>() ? self : nullptr;
        }
    }
};

// Implements the interfaces for an object that lives as long as there are references to it. See MakeIntf.
template <class... Interfaces>
class TInterfacedObject : public TInterfacedPersistent<Interfaces...> {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefCount; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --FRefCount;
        if (left == 0) delete this;
        return left;
    }

private:
    std::atomic<ULONG> FRefCount = 0;
};

template <class Object, class... Args>
Intf<Object> MakeIntf(Args&&... args) {
    return new Object(std::forward<Args>(args)...);
}

// The entries of any list with GetCount and GetItem, in order. A missing list has none; missing entries are left out.
template <class List>
auto ItemsOf(const Intf<List>& list) {
    std::vector<decltype(list->GetItem(0))> items;
    for (int i = 0, count = list.Try(&List::GetCount); i < count; ++i) {
        if (auto item = list->GetItem(i)) items.push_back(std::move(item));
    }
    return items;
}
