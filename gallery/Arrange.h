#pragma once
// The geometry of editing on the design form, apart from any control: where a handle drags a
// rectangle's edges, the snapping grid, and lining several rectangles up against the first.

#include <vector>

#include "platform/runtime/Types.h"

// The eight handles around a selected control, clockwise from the top left corner.
enum class THandle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
constexpr int HandleCount = 8;

// The handle's centre on the rectangle.
TPoint HandlePoint(const TRect& r, THandle handle);
// The rectangle after its handle moved by (dx, dy): the edges the handle holds follow, and none passes
// the opposite edge (a control keeps at least one pixel). With a grid (step > 1) the moving edges land
// on its lines.
TRect DragHandle(const TRect& r, THandle handle, int dx, int dy, int step);
// A coordinate on the grid's nearest line; a step of 1 or less leaves it.
int Snap(int value, int step);

enum class TAlignment { Lefts, Rights, Tops, Bottoms, HorizontalCentres, VerticalCentres, SameSize };
// Lines every rectangle after the first up with the first; sizes stay unless the same size is asked.
void Arrange(std::vector<TRect>& rects, TAlignment alignment);
