#pragma once
// The spin buttons of the demo: each beside a label that shows its value.

class TWinControl;
class TGroupBox;

// A group box of spin buttons in their kinds, placed on parent at (left, top) and width wide.
TGroupBox* AddSpinDemo(TWinControl* parent, int left, int top, int width);
