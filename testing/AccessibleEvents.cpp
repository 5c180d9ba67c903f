/*
 * Gathers accessibility events through a sink whose callback holds this recorder's address, which
 * is why the destructor removes it; queries filter the list by control and kind, oldest first.
 */
#include "testing/AccessibleEvents.h"

AccessibleEvents::AccessibleEvents() {
    SetAccessibleEventSink([this](const TAccessibleEvent& event) { FEvents.push_back(event); });
}

AccessibleEvents::~AccessibleEvents() { SetAccessibleEventSink(nullptr); }

std::vector<std::string> AccessibleEvents::Of(const TControl* control, TAccessibleChange change) const {
    std::vector<std::string> texts;
    for (const TAccessibleEvent& event : FEvents)
        if (event.Control == control && event.Change == change)
            texts.push_back(event.Text);
    return texts;
}
