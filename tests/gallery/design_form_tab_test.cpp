// The design form's controls as a keyboard user meets them while trying them: Tab reaches every one
// that takes the focus, and the focused one shows it.

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "gallery/Gallery.h"
#include "gallery/Palette.h"
#include "platform/forms/Registry.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/Input.h"
#include "tests/Pictures.h"

namespace {

TEST(DesignForm, TabReachesEveryControlThatTakesTheFocusAndTheFocusedOneShowsIt) {
    ClearPalette();
    RegisterPalette();
    auto gallery = std::make_unique<TGalleryForm>(nullptr);
    gallery->AfterConstruction();
    std::vector<TWinControl*> placed;
    int y = 10;
    for (const char* name : {"TClassic", "TGFader", "TGXHBar", "TGSpin"}) {
        auto* control = dynamic_cast<TWinControl*>(gallery->Place(name, 10, y));
        ASSERT_NE(control, nullptr) << name;
        placed.push_back(control);
        y += control->Height() + 10;
    }
    gallery->Place("TLabel3D", 10, y); // a label: it takes no focus, as labels do
    gallery->SetTrying(true);             // the controls work as in a program
    std::vector<TBitmap> unfocused;
    for (TWinControl* control : placed)
        unfocused.push_back(input::Capture(control));

    // From the first, each Tab goes on to the next in the order they were placed.
    input::Focus(placed.front());
    for (std::size_t k = 0; k < placed.size(); ++k) {
        TControl* focused = TControl::FromWidget(QApplication::focusWidget());
        ASSERT_EQ(focused, placed[k]) << "Tab does not reach " << placed[k]->Name();
        EXPECT_FALSE(SamePixels(input::Capture(focused), unfocused[k])) << focused->Name() << " shows no focus";
        if (k + 1 < placed.size())
            input::PressKey(focused, VK_TAB);
    }
    gallery.reset();
    ClearPalette();
}

} // namespace
