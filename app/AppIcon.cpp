/*
 * Keeps the picture as one ordered list of shapes in grid units and turns it into either pixels or
 * SVG text, so both outputs show the same drawing. For a bitmap, each pixel's centre is converted
 * to grid units and tested against the list from its end backwards; for SVG, the list is written
 * out from its start, as later elements paint over earlier ones. The icon loader takes the bitmap
 * route at two sizes.
 */
#include "app/AppIcon.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/graphics/Icon.h"

namespace {

constexpr double Grid = 32;
constexpr double Centre = 16; // of the dial, in grid units (pixel x covers x to x + 1)
constexpr double RimRadius = 15.5;
constexpr double FaceRadius = 13;
constexpr double WorkedTurns = 0.7; // the share of the dial filled in, clockwise from twelve
constexpr TColor Face = RGB(255, 255, 127);
constexpr TColor Worked = RGB(120, 150, 220);
constexpr TColor Transparent = clFuchsia;

struct GridPoint {
    double X, Y;
};

// The picture's shapes, each painted over the ones before it.
struct Shape {
    enum Kind { Disc, Sector, Polygon } Kind;
    TColor Colour;
    double Radius = 0;              // Disc, Sector: round the dial's centre
    std::vector<GridPoint> Corners; // Polygon: convex, clockwise on the screen
};

// Corners run clockwise from the top left, the order Covers relies on.
Shape Box(double left, double top, double right, double bottom) {
    return {Shape::Polygon, clNavy, 0, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

const std::vector<Shape>& Shapes() {
    // Order matters: the sector must follow the face, and the marks and hands must follow the
    // sector, or they would be hidden. The list is built on the first call and then shared.
    static const std::vector<Shape> shapes = {
        {Shape::Disc, clNavy, RimRadius, {}},
        {Shape::Disc, Face, FaceRadius, {}},
        {Shape::Sector, Worked, FaceRadius, {}},
        // Hour marks at twelve, three, six and nine.
        Box(15, 3, 17, 6),
        Box(26, 15, 29, 17),
        Box(15, 26, 17, 29),
        Box(3, 15, 6, 17),
        // The hands, two units wide: the long one at twelve, the short one towards four.
        Box(15, 7, 17, 17),
        {Shape::Polygon, clNavy, 0, {{15, 14.5}, {23, 20.5}, {23, 22.5}, {15, 16.5}}},
    };
    return shapes;
}

bool Covers(const Shape& shape, GridPoint p) {
    const double dx = p.X - Centre, dy = p.Y - Centre;
    switch (shape.Kind) {
    case Shape::Disc:
        return dx * dx + dy * dy <= shape.Radius * shape.Radius;
    case Shape::Sector: {
        if (dx * dx + dy * dy > shape.Radius * shape.Radius)
            return false;
        // Y grows downwards, hence -dy: twelve gives 0 and three gives a quarter turn. Nine comes
        // out as minus a quarter, so a full turn is added to make it 0.75, past the filled 0.7.
        double angle = std::atan2(dx, -dy); // clockwise from twelve
        if (angle < 0)
            angle += 2 * M_PI;
        return angle <= 2 * M_PI * WorkedTurns;
    }
    case Shape::Polygon:
        for (std::size_t i = 0; i < shape.Corners.size(); ++i) {
            const GridPoint a = shape.Corners[i], b = shape.Corners[(i + 1) % shape.Corners.size()];
            // The cross product is negative when the point lies outside this edge of a clockwise
            // polygon. For the edge (15,3) to (17,3), the point (16,4) gives 2 and is inside; a
            // point on the edge gives 0 and counts as covered.
            if ((b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X) < 0)
                return false;
        }
        return true;
    }
    return false;
}

std::string SvgColour(TColor colour) {
    char text[8];
    // TColor holds red in its lowest byte, so the bytes are taken from the low end up: RGB(120,
    // 150, 220) becomes #7896dc. Seven characters and the terminator fill the buffer exactly.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                  unsigned((colour >> 16) & 0xFF));
    return text;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    // The decimal point stops the trimming, so zeros of the whole part survive: 10.000 becomes
    // "10." and then "10", while 15.500 becomes "15.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

std::unique_ptr<TBitmap> DrawAppIcon(int size) {
    auto icon = std::make_unique<TBitmap>();
    icon->SetSize(size, size);
    TCanvas* c = icon->Canvas();
    c->Brush()->SetColor(Transparent);
    // Pixels no shape covers keep this colour and turn transparent, so no shape may use it.
    c->FillRect(Rect(0, 0, size, size));
    const double unitsPerPixel = Grid / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const GridPoint centre{(x + 0.5) * unitsPerPixel, (y + 0.5) * unitsPerPixel};
            // The topmost shape that covers the pixel's centre gives its colour.
            const auto& shapes = Shapes();
            for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape)
                if (Covers(*shape, centre)) {
                    c->SetPixels(x, y, shape->Colour);
                    break;
                }
        }
    icon->SetTransparent(true);
    icon->SetTransparentColor(Transparent);
    return icon;
}

std::string AppIconSvg() {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n";
    const std::string c = Number(Centre);
    for (const Shape& shape : Shapes()) {
        const std::string fill = " fill=\"" + SvgColour(shape.Colour) + "\"/>\n";
        switch (shape.Kind) {
        case Shape::Disc:
            svg += "  <circle cx=\"" + c + "\" cy=\"" + c + "\" r=\"" + Number(shape.Radius) + "\"" + fill;
            break;
        case Shape::Sector: {
            const double angle = 2 * M_PI * WorkedTurns;
            const double r = shape.Radius;
            // The path goes from the centre up to twelve, then clockwise along the arc and back. A
            // share of 0.7 is 252 degrees, over half a turn, so the large-arc flag is 1; the arc
            // ends at 3.636, 20.017.
            svg += "  <path d=\"M " + c + " " + c + " L " + c + " " + Number(Centre - r) + " A " + Number(r) +
                   " " + Number(r) + " 0 " + (WorkedTurns > 0.5 ? "1" : "0") + " 1 " +
                   Number(Centre + r * std::sin(angle)) + " " + Number(Centre - r * std::cos(angle)) +
                   " Z\"" + fill;
            break;
        }
        case Shape::Polygon: {
            std::string points;
            for (const GridPoint& p : shape.Corners)
                points += (points.empty() ? "" : " ") + Number(p.X) + "," + Number(p.Y);
            svg += "  <polygon points=\"" + points + "\"" + fill;
            break;
        }
        }
    }
    return svg + "</svg>\n";
}

// A grid unit is one pixel at 32 and two at 64, so edges on whole units fall between pixels in
// both pictures.
void LoadAppIcon(TIcon& icon) {
    icon.Assign(*DrawAppIcon(32));
    icon.AddPicture(*DrawAppIcon(64));
}
