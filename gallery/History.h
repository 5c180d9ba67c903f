#pragma once
// The steps of an edit on the design form, for Undo and Redo: each step is the whole form as
// form-file text, so every kind of change (placing, deleting, moving, a property, a paste) goes back
// the same way, and the form is unchanged exactly when its text is the one saved.

#include <cstddef>
#include <deque>
#include <string>

class TFormHistory {
public:
    // How many steps back Undo can go; older steps are forgotten.
    static constexpr std::size_t Limit = 1000;

    // Starts afresh at a form as it is (a new one, one opened).
    void Reset(const std::string& text);
    // The form as it is after a change; a text equal to the current one is no step. The steps undone
    // before are forgotten. True when a step was added.
    bool Record(const std::string& text);
    bool CanUndo() const { return FCurrent > 0; }
    bool CanRedo() const { return FCurrent + 1 < FStates.size(); }
    // The form's text one step back or forward.
    const std::string& Undo();
    const std::string& Redo();
    const std::string& Current() const { return FStates.at(FCurrent); }
    std::size_t Steps() const { return FStates.size() - 1; }

private:
    std::deque<std::string> FStates{std::string()};
    std::size_t FCurrent = 0;
};
