// A program linked with the static layers has a platform of its own, so a control package, which
// brings the shared platform along, is refused: its classes would go to a registry the program never
// reads.

#include <gtest/gtest.h>

#include "platform/forms/Packages.h"
#include "platform/forms/Registry.h"

TEST(StaticHost, RefusesAPackageThatBringsASecondPlatform) {
    ClearPalette();
    try {
        LoadPackage(LEVEL_METER_PACKAGE);
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("brings a platform library of its own"), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(PalettePages().empty());
}
