#include "runtime/ui/uComponent.h"

#include <algorithm>

#include "runtime/base/uConvert.h"

TComponent::~TComponent() { Dissolve(); }

void TComponent::Dissolve() {
    FLife.reset();
    while (!FComponents.empty()) {
        const auto last = std::move(FComponents.back());
        FComponents.pop_back();
    }
}

void TComponent::Insert(std::unique_ptr<TComponent> component) {
    component->FOwner = this;
    FComponents.push_back(std::move(component));
}

void TComponent::FreeComponent(TComponent& component) {
    const auto place = std::ranges::find(FComponents, &component, &std::unique_ptr<TComponent>::get);
    if (place == FComponents.end()) return;
    // Out of the list first: its destructor may free others.
    const auto leaving = std::move(*place);
    FComponents.erase(place);
}

TComponent* TComponent::FindComponent(const String& name) const {
    if (name.IsEmpty()) return nullptr;
    for (const auto& component : FComponents)
        if (component->FName.Length() == name.Length() && SameText(component->FName, name)) return component.get();
    return nullptr;
}

void TComponent::RaiseMissing(const String& name) const {
    throw Exception(Format("%s has no component %s of the expected class", FName, name));
}

const TProperty* TComponent::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TComponent::FName>("Name"),
        Published<&TComponent::Tag>("Tag"),
    };
    return FindIn(kProperties, name, nullptr);
}

TBusyScope::TBusyScope(TComponent* component) : FComponent(component) {
    if (FComponent) ++FComponent->FBusyCount;
}

TBusyScope::~TBusyScope() {
    if (FComponent) --FComponent->FBusyCount;
}
