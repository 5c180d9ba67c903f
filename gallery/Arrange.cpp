/*
 * Computes rectangles for dragging, snapping and aligning, working on plain coordinates with no
 * stored state. DragHandle turns a handle into the edges it moves and passes each through Snap.
 * Arrange instead rewrites the caller's rectangles in place, with the first as the reference.
 */
#include "gallery/Arrange.h"

#include <algorithm>
#include <cmath>

TPoint HandlePoint(const TRect& r, THandle handle) {
    const int midX = r.Left + r.Width() / 2, midY = r.Top + r.Height() / 2;
    switch (handle) {
    case THandle::TopLeft: return {r.Left, r.Top};
    case THandle::Top: return {midX, r.Top};
    case THandle::TopRight: return {r.Right, r.Top};
    case THandle::Right: return {r.Right, midY};
    case THandle::BottomRight: return {r.Right, r.Bottom};
    case THandle::Bottom: return {midX, r.Bottom};
    case THandle::BottomLeft: return {r.Left, r.Bottom};
    case THandle::Left: return {r.Left, midY};
    }
    return {r.Left, r.Top};
}

int Snap(int value, int step) {
    if (step <= 1)
        return value;
    // Halves round away from zero: with step 8, 12 becomes 16 and -12 becomes -16.
    return static_cast<int>(std::lround(double(value) / step)) * step;
}

TRect DragHandle(const TRect& r, THandle handle, int dx, int dy, int step) {
    TRect n = r;
    // A corner handle sets two of these flags and a side handle one, so the edges not held keep
    // their place.
    const bool left = handle == THandle::TopLeft || handle == THandle::Left || handle == THandle::BottomLeft;
    const bool right = handle == THandle::TopRight || handle == THandle::Right || handle == THandle::BottomRight;
    const bool top = handle == THandle::TopLeft || handle == THandle::Top || handle == THandle::TopRight;
    const bool bottom = handle == THandle::BottomLeft || handle == THandle::Bottom || handle == THandle::BottomRight;
    if (left)
        n.Left = std::min(Snap(r.Left + dx, step), r.Right - 1);
    if (right)
        n.Right = std::max(Snap(r.Right + dx, step), r.Left + 1);
    if (top)
        n.Top = std::min(Snap(r.Top + dy, step), r.Bottom - 1);
    if (bottom)
        n.Bottom = std::max(Snap(r.Bottom + dy, step), r.Top + 1);
    return n;
}

void Arrange(std::vector<TRect>& rects, TAlignment alignment) {
    if (rects.empty())
        return;
    const TRect first = rects.front();
    for (TRect& r : rects) {
        const int w = r.Width(), h = r.Height();
        int left = r.Left, top = r.Top;
        switch (alignment) {
        case TAlignment::Lefts: left = first.Left; break;
        case TAlignment::Rights: left = first.Right - w; break;
        case TAlignment::Tops: top = first.Top; break;
        case TAlignment::Bottoms: top = first.Bottom - h; break;
        // Half the difference in widths is the offset, cut to whole pixels: a first rectangle at
        // 10 of width 40 puts one of width 15 at 10 + 12 = 22.
        case TAlignment::HorizontalCentres: left = first.Left + (first.Width() - w) / 2; break;
        case TAlignment::VerticalCentres: top = first.Top + (first.Height() - h) / 2; break;
        // The continue skips the assignment below, which would put the old width and height back.
        case TAlignment::SameSize: r = {left, top, left + first.Width(), top + first.Height()}; continue;
        }
        r = {left, top, left + w, top + h};
    }
}
