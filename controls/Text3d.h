#pragma once
// What the library's owner-drawn pictures share: the light grey of their bevels and raised or engraved
// captions, and a text drawn in two copies, one a pixel off the other, for that raised or engraved look.

#include <string>

#include "platform/graphics/Graphics.h"

constexpr TColor LightGrey = 0xE0E0E0;

// One copy of a text: where its top-left corner goes and its colour.
struct TTextCopy {
    TPoint At;
    TColor Color;
};

// Draws text twice, both copies in target's font and clipped to clip. The first copy goes straight onto
// target, clip filled with target's brush first. The second is drawn on overlay (sized to target and
// filled with background) and laid over target with background left out, so only its glyphs land and
// the first copy stays visible around them. The background colour itself is left out rather than the
// overlay's bottom-left pixel, which a caption larger than the picture may cover.
void DrawTextTwice(TBitmap& target, TBitmap& overlay, const TRect& clip, const std::string& text,
                   const TTextCopy& first, const TTextCopy& second, TColor background);
