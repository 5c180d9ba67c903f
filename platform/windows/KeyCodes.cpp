/*
 * Translates key codes between Qt and the window system in both directions. Digits, letters and
 * function keys are worked out by arithmetic, the remaining keys by a linear search of one table.
 * Both functions try digits and letters first, then the table, then the function keys, and a code
 * that none of them matches gives 0. Nothing is kept between calls.
 */
#include "platform/windows/KeyCodes.h"

#include <Qt>
#include <algorithm>
#include <iterator>

#include "platform/windows/VirtualKeys.h"

namespace {

struct KeyCode {
    int Qt;
    unsigned short Virtual;
    // Must not be null, because QtKeyOf assigns it to a std::string.
    const char* Text;
};

// Digits, letters and function keys are ranges; see below. Where two Qt keys share a code, the
// first is the one a code maps back to.
constexpr KeyCode Keys[] = {
    {Qt::Key_Clear, VK_CLEAR, ""}, // keypad 5 without Num Lock
    {Qt::Key_Backspace, VK_BACK, ""},
    {Qt::Key_Tab, VK_TAB, ""},
    {Qt::Key_Return, VK_RETURN, "\r"},
    {Qt::Key_Enter, VK_RETURN, "\r"},
    {Qt::Key_Shift, VK_SHIFT, ""},
    {Qt::Key_Control, VK_CONTROL, ""},
    {Qt::Key_Alt, VK_MENU, ""},
    {Qt::Key_Escape, VK_ESCAPE, "\x1b"},
    {Qt::Key_Space, VK_SPACE, " "},
    {Qt::Key_PageUp, VK_PRIOR, ""},
    {Qt::Key_PageDown, VK_NEXT, ""},
    {Qt::Key_End, VK_END, ""},
    {Qt::Key_Home, VK_HOME, ""},
    {Qt::Key_Left, VK_LEFT, ""},
    {Qt::Key_Up, VK_UP, ""},
    {Qt::Key_Right, VK_RIGHT, ""},
    {Qt::Key_Down, VK_DOWN, ""},
    {Qt::Key_Insert, VK_INSERT, ""},
    {Qt::Key_Delete, VK_DELETE, ""},
    {Qt::Key_Plus, VK_ADD, "+"},
    {Qt::Key_Minus, VK_SUBTRACT, "-"},
};

// The exclusive bound in both directions, so Qt's F25 and above have no code here.
constexpr int FunctionKeys = 24;

// Digits and capital letters: the window system's codes are Qt's keys.
bool DigitOrLetter(int key) {
    // Lower case stays out: 0x61 is 'a' as a character but keypad 1 as a window-system code.
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

} // namespace

unsigned short VirtualKeyOf(int qtKey) {
    if (DigitOrLetter(qtKey))
        return static_cast<unsigned short>(qtKey);
    for (const KeyCode& k : Keys)
        if (k.Qt == qtKey)
            return k.Virtual;
    // F5 lies 4 past Key_F1 and so gives VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + FunctionKeys)
        return static_cast<unsigned short>(VK_F1 + (qtKey - Qt::Key_F1));
    return 0;
}

int QtKeyOf(unsigned short virtualKey, std::string* text) {
    std::string typed;
    int key = 0;
    if (DigitOrLetter(virtualKey)) {
        key = virtualKey;
        // The code carries no Shift state, so letters come out in lower case: 0x51 ('Q') types
        // "q", while 0x31 types "1".
        typed = char(virtualKey >= 'A' ? virtualKey - 'A' + 'a' : virtualKey);
    } else if (auto k = std::find_if(std::begin(Keys), std::end(Keys),
                                     [&](const KeyCode& k) { return k.Virtual == virtualKey; });
               k != std::end(Keys)) {
        key = k->Qt;
        typed = k->Text;
    } else if (virtualKey >= VK_F1 && virtualKey < VK_F1 + FunctionKeys) {
        key = Qt::Key_F1 + (virtualKey - VK_F1);
    }
    // Overwritten even when no key matches, so the caller's old text does not survive.
    if (text)
        *text = typed;
    return key;
}
