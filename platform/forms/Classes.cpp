/*
 * Keeps the tree of components: an owner holds its components in unique_ptrs, and each component
 * holds a plain pointer back. A component can die through its owner or by a direct delete, and the
 * two paths below keep it from being freed twice.
 */
#include "platform/forms/Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
    if (FOwner)
        FOwner->FComponents.emplace_back(this);
}

TComponent::~TComponent() {
    FComponentState |= csDestroying;
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (const auto& c : FComponents)
        if (c->Name() == name)
            return c.get();
    return nullptr;
}

std::string TComponent::HandlerName(const std::string& event) const {
    auto it = FHandlerNames.find(event);
    return it == FHandlerNames.end() ? std::string() : it->second;
}

void TComponent::SetHandlerName(const std::string& event, const std::string& handler) {
    if (handler.empty())
        FHandlerNames.erase(event);
    else
        FHandlerNames[event] = handler;
}

void TComponent::EndLoading() {
    Loaded();
    FComponentState &= ~csLoading; // also when an override never called the inherited Loaded
}

void TComponent::DestroyComponents() {
    FComponentState |= csDestroying;
    while (!FComponents.empty()) {
        std::unique_ptr<TComponent> last = std::move(FComponents.back());
        FComponents.pop_back();
        // Without an owner, the dying component's destructor does not call RemoveComponent. The
        // loop looks at the list afresh each round, so a destructor may delete siblings meanwhile.
        last->FOwner = nullptr;
    } // last is freed here, after it has left the list
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find_if(FComponents.begin(), FComponents.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != FComponents.end()) {
        // Erasing without the release would delete the component a second time, from within its
        // own destructor.
        it->release(); // the component is being destroyed by someone else
        FComponents.erase(it);
    }
}
