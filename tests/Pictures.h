#pragma once
// Whole-picture checks. Each names the first pixel that is wrong and returns, so a test that checks a
// table of cases still goes on to report every other case.

#include <functional>
#include <gtest/gtest.h>
#include <ios>

#include "platform/graphics/Graphics.h"

// Every pixel of area in picture is expected(x, y).
inline ::testing::AssertionResult PixelsAre(const TBitmap& picture, const TRect& area,
                                            const std::function<TColor(int x, int y)>& expected) {
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            const TColor want = expected(x, y), got = picture.Canvas()->Pixels(x, y);
            if (got != want)
                return ::testing::AssertionFailure() << "pixel " << std::dec << x << "," << y << " is 0x"
                                                     << std::hex << got << ", not 0x" << want;
        }
    return ::testing::AssertionSuccess();
}
