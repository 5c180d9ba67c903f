#include <gtest/gtest.h>

#include "app/AppIcon.h"
#include "platform/graphics/Icon.h"
#include "tests/Blocks.h"

namespace {

// The 2x picture is the same dial drawn with four times the pixels: the same colours, each 2x2 block
// of it close to the 1x pixel it stands for, and the rim and hands' edges finer than blocks.
TEST(AppIcon, ComesIn1xAnd2xPicturesOfTheSameDial) {
    TIcon icon;
    LoadAppIcon(icon);
    const std::vector<const TBitmap*> pictures = icon.Pictures();
    ASSERT_EQ(pictures.size(), 2u);
    const TBitmap &one = *pictures[0], &two = *pictures[1];
    EXPECT_EQ(one.Width(), 32);
    EXPECT_EQ(two.Width(), 64);
    EXPECT_TRUE(one.Transparent() && two.Transparent());
    EXPECT_EQ(DeviceColours(one), DeviceColours(two));

    int same = 0, mixed = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const TColor a = two.Canvas()->Pixels(2 * x, 2 * y);
            same += a == one.Canvas()->Pixels(x, y);
            mixed += a != two.Canvas()->Pixels(2 * x + 1, 2 * y + 1);
        }
    EXPECT_GT(same, 32 * 32 * 9 / 10);
    EXPECT_GT(mixed, 0);
}

} // namespace
