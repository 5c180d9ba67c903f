#pragma once
// Records what a screen reader would hear from the controls (names, values, states, texts), with or
// without one listening: installed while it lives.

#include <string>
#include <vector>

#include "platform/forms/Accessibility.h"

class AccessibleEvents {
public:
    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    const std::vector<TAccessibleEvent>& All() const { return FEvents; }
    // The texts the changes of one kind on control carried, in order.
    std::vector<std::string> Of(const TControl* control, TAccessibleChange change) const;
    void Clear() { FEvents.clear(); }

private:
    std::vector<TAccessibleEvent> FEvents;
};
