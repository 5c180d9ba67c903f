#pragma once
// The faders of the demo: each beside a label that shows its value.

class TWinControl;
class TGroupBox;

// A group box of faders, horizontal and vertical, with each kind of scale, placed on parent at
// (left, top), width x height.
TGroupBox* AddFaderDemo(TWinControl* parent, int left, int top, int width, int height);
