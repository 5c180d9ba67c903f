#pragma once
// Small value types shared by every layer.

#include <cstdint>

// The window system's integer types. Window, icon and menu handles are 32-bit values from the
// platform's handle tables, so that records holding them keep their layout.
using UINT = unsigned;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using HWND = std::uint32_t;
using HICON = std::uint32_t;
using HMENU = std::uint32_t;
static_assert(sizeof(UINT) == 4, "messages and their records count on 32-bit UINT");

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A half-open rectangle: Left <= x < Right, Top <= y < Bottom.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TPoint Point(int x, int y) { return {x, y}; }
