/*
 * Moves an index along a deque of form texts: Record cuts off what lies after it and appends,
 * while Undo and Redo only shift it.
 */
#include "gallery/History.h"

void TFormHistory::Reset(const std::string& text) {
    FStates.assign(1, text);
    FCurrent = 0;
}

bool TFormHistory::Record(const std::string& text) {
    if (text == Current())
        return false;
    FStates.resize(FCurrent + 1);
    FStates.push_back(text);
    // Going back 1000 steps takes 1001 states.
    if (FStates.size() > Limit + 1)
        FStates.pop_front();
    FCurrent = FStates.size() - 1;
    return true;
}

const std::string& TFormHistory::Undo() {
    if (CanUndo())
        --FCurrent;
    return Current();
}

const std::string& TFormHistory::Redo() {
    if (CanRedo())
        ++FCurrent;
    return Current();
}
