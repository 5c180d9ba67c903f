#pragma once
// The spin bars of the demo: one in each style, each beside a label that shows its value.

class TWinControl;
class TGroupBox;

// A group box of spin bars, placed on parent at (left, top) and width wide.
TGroupBox* AddSpinBarDemo(TWinControl* parent, int left, int top, int width);
