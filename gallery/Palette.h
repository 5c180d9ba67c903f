#pragma once
// The classes the gallery offers and its form files know: the control library on its page, the tray
// component on its own, and the platform's form and menus.

// Registers every class; calling it again changes nothing. A new control joins the gallery, its
// form files and their tests by registering here with its published properties.
void RegisterPalette();
