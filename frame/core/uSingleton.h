// The registry that owns the module's long-lived objects: one instance of each class, made on first use.
#pragma once

#include <memory>
#include <typeinfo>

class TSingleton {
public:
    TSingleton() = default;
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;
    virtual ~TSingleton() = default;

    // Runs once, when the instance is already registered.
    virtual void AfterCreate() {}
};

// Safe on any thread. Constructors, hooks and destructors of singletons may ask for other singletons. Nobody keeps an
// instance from one call to the next, so a freed one is never handed out.
class TSingletonList {
public:
    template <class T>
    static T& GetInstance() {
        const auto create = []() -> std::unique_ptr<TSingleton> { return std::make_unique<T>(); };
        return static_cast<T&>(GetInstance(typeid(T), create));
    }

    template <class T>
    static void RemoveInstance() {
        RemoveInstance(typeid(T));
    }

    // Frees every instance, in descending order of class names. A later lookup starts afresh.
    static void FreeAllSingletons();

private:
    static TSingleton& GetInstance(const std::type_info& type, std::unique_ptr<TSingleton> (*create)());
    static void RemoveInstance(const std::type_info& type);
};
