// Components: named objects that own one another. All of the window layer belongs to the user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/base/uString.h"
#include "runtime/ui/uProperties.h"

using TNotifyEvent = std::function<void()>;

// Runs the handler of an event, if it has one. It runs a copy, so that a handler may replace itself.
template <class... Parameters, class... Args>
void Fire(std::function<void(Parameters...)> handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}

class TComponent : public TPersistent {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;

    const String& Name() const { return FName; }
    void SetName(const String& name) { FName = name; }
    int Tag = 0;

    TComponent* Owner() const { return FOwner; }  // null for one that its creator holds
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return FComponents; }

    // Takes the component over: it lives until FreeComponent, or as long as this one.
    template <class Component>
    Component& Adopt(std::unique_ptr<Component> component) {
        Component& adopted = *component;
        Insert(std::move(component));
        return adopted;
    }
    void FreeComponent(TComponent& component);

    TComponent* FindComponent(const String& name) const;  // among those it owns, in any case
    // The component of that name and class, which must exist: TEdit& edtAccount = Get<TEdit>("edtAccount");
    template <class Component>
    Component& Get(const String& name) const {
        auto* component = dynamic_cast<Component*>(FindComponent(name));
        if (!component) RaiseMissing(name);
        return *component;
    }

    // True while one of its events is being handled, however deep the message loops inside that handler go.
    bool IsBusy() const { return FBusyCount > 0; }

    const TProperty* FindProperty(const String& name) const override;

protected:
    // The first step of the end: weak references go null, and the owned components are freed, newest first.
    void Dissolve();

private:
    template <class>
    friend class TWeak;
    friend class TBusyScope;

    void Insert(std::unique_ptr<TComponent> component);
    [[noreturn]] void RaiseMissing(const String& name) const;

    String FName;
    TComponent* FOwner = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    std::shared_ptr<bool> FLife = std::make_shared<bool>();
    int FBusyCount = 0;
};

// A reference that goes null when its component is freed, as it may be by any handler or message loop.
template <class Component>
class TWeak {
public:
    TWeak(Component* component = nullptr) : FComponent(component) {
        if (component) FLife = static_cast<const TComponent*>(component)->FLife;
    }

    Component* Get() const { return FLife.expired() ? nullptr : FComponent; }
    Component* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Component* FComponent;
    std::weak_ptr<bool> FLife;
};

// Marks a component, if there is one, as busy while this lives.
class TBusyScope {
public:
    explicit TBusyScope(TComponent* component);
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;
    ~TBusyScope();

private:
    TWeak<TComponent> FComponent;
};
