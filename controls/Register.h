#pragma once
// The whole control library at once, for a program that reads form files holding its controls.

// Offers the five controls on the palette page "Custom components", in the order of their units, so
// that form files may name them; calling it again changes nothing.
void RegisterControls();
