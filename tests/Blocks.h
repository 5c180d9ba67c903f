#pragma once
// Pictures at a pixel ratio against the same picture at ratio 1: every logical pixel a block of device
// pixels of its colour, as the bitmap's rounding rule places the blocks.

#include <functional>
#include <gtest/gtest.h>
#include <ios>
#include <set>

#include "platform/graphics/Graphics.h"

// Each logical pixel of scaled, outside the cells skip names, is a block of one's pixel there.
inline ::testing::AssertionResult IsBlocksOf(const TBitmap& scaled, const TBitmap& one,
                                             const std::function<bool(int x, int y)>& skip = {}) {
    if (scaled.Width() != one.Width() || scaled.Height() != one.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    if (scaled.DeviceWidth() != scaled.ToDevice(scaled.Width()) ||
        scaled.DeviceHeight() != scaled.ToDevice(scaled.Height()))
        return ::testing::AssertionFailure() << "device size " << scaled.DeviceWidth() << "x" << scaled.DeviceHeight();
    for (int y = 0; y < one.Height(); ++y)
        for (int x = 0; x < one.Width(); ++x) {
            if (skip && skip(x, y))
                continue;
            const TColor want = one.Canvas()->Pixels(x, y);
            const TRect block = scaled.ToDevice(Rect(x, y, x + 1, y + 1));
            for (int dy = block.Top; dy < block.Bottom; ++dy)
                for (int dx = block.Left; dx < block.Right; ++dx)
                    if (const TColor got = scaled.DevicePixel(dx, dy); got != want)
                        return ::testing::AssertionFailure()
                               << "device pixel " << dx << "," << dy << " of logical " << x << "," << y << " is 0x"
                               << std::hex << got << ", not 0x" << want;
        }
    return ::testing::AssertionSuccess();
}

// The colours of every device pixel.
inline std::set<TColor> DeviceColours(const TBitmap& b) {
    std::set<TColor> colours;
    for (int y = 0; y < b.DeviceHeight(); ++y)
        for (int x = 0; x < b.DeviceWidth(); ++x)
            colours.insert(b.DevicePixel(x, y));
    return colours;
}

// Whether some block of the logical cells where inside holds is not of one colour: text drawn at
// device resolution, not a ratio-1 picture enlarged.
inline bool HasMixedBlock(const TBitmap& scaled, const std::function<bool(int x, int y)>& inside) {
    for (int y = 0; y < scaled.Height(); ++y)
        for (int x = 0; x < scaled.Width(); ++x) {
            if (!inside(x, y))
                continue;
            const TRect block = scaled.ToDevice(Rect(x, y, x + 1, y + 1));
            const TColor first = scaled.DevicePixel(block.Left, block.Top);
            for (int dy = block.Top; dy < block.Bottom; ++dy)
                for (int dx = block.Left; dx < block.Right; ++dx)
                    if (scaled.DevicePixel(dx, dy) != first)
                        return true;
        }
    return false;
}
