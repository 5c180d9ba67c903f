/*
 * Keeps one process-wide table of system colours and resolves TColor values against it. The table
 * is filled as a whole, from the classic scheme or from Qt's palette, and SetSystemColor replaces
 * single entries. ColorToRGB reads the table on each call, so a refill shows the next time a
 * system colour is resolved.
 */
#include "platform/graphics/Color.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

// The classic desktop scheme: grey faces, navy captions, a teal desktop.
constexpr std::array<TColor, SystemColorCount> ClassicColors = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(0, 128, 128),   // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(192, 192, 192), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    RGB(224, 224, 224), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
};

// Classic until the program asks for the desktop's colours, so nothing ever paints from an empty table.
std::array<TColor, SystemColorCount> SystemColors = ClassicColors;
// Records which fill was asked for last; SetSystemColor leaves it alone.
bool FollowDesktop = false;

// Alpha is dropped: red 255, green 128, blue 0 gives 0x0080FF.
TColor FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

void SetSystemColor(int index, TColor rgb) {
    // An index outside the table is ignored. The mask clears the top bit, so a stored entry can't
    // itself name a system colour; resolve one before passing it, as clWindow would be stored as
    // 0x000005.
    if (index >= 0 && index < SystemColorCount)
        SystemColors[index] = rgb & 0xFFFFFF;
}

void UseClassicSystemColors() {
    SystemColors = ClassicColors;
    FollowDesktop = false;
}

bool SystemColorsFollowDesktop() {
    return FollowDesktop;
}

void UseDesktopSystemColors() {
    // Must come first: it clears FollowDesktop, and it gives COLOR_BACKGROUND, which no palette
    // role below sets, its classic teal.
    UseClassicSystemColors();
    FollowDesktop = true;
    // The cast is also null for an application without a GUI. The classic colours then stay, with
    // FollowDesktop already true.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return; // no desktop to ask
    const QPalette p = QGuiApplication::palette();
    auto set = [&p](int index, QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
        SetSystemColor(index, FromQColor(p.color(group, role)));
    };
    set(COLOR_SCROLLBAR, QPalette::Mid);
    set(COLOR_ACTIVECAPTION, QPalette::Highlight);
    set(COLOR_INACTIVECAPTION, QPalette::Highlight, QPalette::Inactive);
    set(COLOR_MENU, QPalette::Window);
    set(COLOR_WINDOW, QPalette::Base);
    set(COLOR_WINDOWFRAME, QPalette::Shadow);
    set(COLOR_MENUTEXT, QPalette::WindowText);
    set(COLOR_WINDOWTEXT, QPalette::Text);
    set(COLOR_CAPTIONTEXT, QPalette::HighlightedText);
    set(COLOR_ACTIVEBORDER, QPalette::Window);
    set(COLOR_INACTIVEBORDER, QPalette::Window);
    set(COLOR_APPWORKSPACE, QPalette::Dark);
    set(COLOR_HIGHLIGHT, QPalette::Highlight);
    set(COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText);
    set(COLOR_BTNFACE, QPalette::Button);
    set(COLOR_BTNSHADOW, QPalette::Dark);
    set(COLOR_GRAYTEXT, QPalette::Text, QPalette::Disabled);
    set(COLOR_BTNTEXT, QPalette::ButtonText);
    set(COLOR_INACTIVECAPTIONTEXT, QPalette::HighlightedText, QPalette::Inactive);
    set(COLOR_BTNHIGHLIGHT, QPalette::Light);
    set(COLOR_3DDKSHADOW, QPalette::Shadow);
    set(COLOR_3DLIGHT, QPalette::Midlight);
    set(COLOR_INFOTEXT, QPalette::ToolTipText);
    set(COLOR_INFOBK, QPalette::ToolTipBase);
}

TColor ColorToRGB(TColor color) {
    // The top bit is the sign bit, so plain values are non-negative and return unchanged, clNone
    // included.
    if (color >= 0)
        return color;
    // clWindow, 0x80000005, gives 5. The mask keeps the index within 0 to 255, so only the upper
    // bound needs a check; -1 gives 255 and so black.
    int index = color & 0xFF;
    return index < SystemColorCount ? SystemColors[index] : clBlack;
}
