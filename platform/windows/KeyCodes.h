#pragma once
// The window system's key codes against Qt's keys: one table, read one way for the keys the user
// presses and the other way for the presses tests make.

#include <string>

// The window system's key code for a Qt key, 0 when it has none.
unsigned short VirtualKeyOf(int qtKey);
// The Qt key for a window-system key code, 0 when it has none, and the text its press types, empty for
// keys that type none. Where two Qt keys give one code, the main one (Return for VK_RETURN).
int QtKeyOf(unsigned short virtualKey, std::string* text = nullptr);
