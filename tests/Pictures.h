#pragma once
// What a test reads from a picture: whole-picture checks, the pixels of one colour, and pictures as rows
// of letters, so an expected picture reads like the pixels it stands for. Each check names the first
// pixel that is wrong and returns, so a test that checks a table of cases still goes on to report
// every other case.

#include <functional>
#include <gtest/gtest.h>
#include <ios>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Graphics.h"

// The classic desktop colours the controls paint with (UseClassicSystemColors): the button face, the
// light line inside a bevel, and the shadow.
constexpr TColor Face = RGB(192, 192, 192), Light = 0xE0E0E0, Grey = clGray;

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

// Whether the two pictures have the same size and the same pixels (for a test that wants them to differ).
inline bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y))
                return false;
    return true;
}

// The two pictures have the same size and the same pixels.
inline void ExpectSamePicture(const TBitmap& actual, const TBitmap& expected) {
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            ASSERT_EQ(actual.Canvas()->Pixels(x, y), expected.Canvas()->Pixels(x, y)) << x << "," << y;
}

using Pixels = std::set<std::pair<int, int>>;

// Where the bitmap has the colour.
inline Pixels PixelsOf(const TBitmap& bitmap, TColor colour) {
    Pixels found;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Canvas()->Pixels(x, y) == colour)
                found.insert({x, y});
    return found;
}

// The letter for each colour of a picture.
using Legend = std::map<TColor, char>;

// The legend's letter for the colour, other for a colour the legend leaves out.
inline char LetterOf(TColor colour, const Legend& legend, char other = '?') {
    const auto it = legend.find(colour);
    return it == legend.end() ? other : it->second;
}

// The picture as rows of text, one letter a pixel.
inline std::vector<std::string> Letters(const TBitmap& picture, const Legend& legend, char other = '?') {
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x)
            row += LetterOf(picture.Canvas()->Pixels(x, y), legend, other);
        rows.push_back(row);
    }
    return rows;
}
