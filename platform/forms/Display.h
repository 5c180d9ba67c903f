#pragma once
// Platform-private: reaching the display.

#include <functional>

// Runs connect (the creation of the Qt application). Should Qt find no display it can open there, the
// program says so in the one line PrepareDisplay prints and ends with exit code 1, instead of Qt's
// messages and an abort; what Qt says while connecting is otherwise passed on once it has connected.
void WhileConnectingToTheDisplay(const std::function<void()>& connect);
