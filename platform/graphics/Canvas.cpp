#include "platform/graphics/Graphics.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <unordered_map>

#include "platform/graphics/FontMapping.h"

namespace {

// The mixing functions work on all 32 bits and may leave anything in the top byte, so their
// callers mask the result and set Opaque again.
constexpr unsigned RgbMask = 0x00FFFFFFu, Opaque = 0xFF000000u;

// Pixels are stored as Qt's 0xAARRGGBB; colours arrive as 0x00BBGGRR.
unsigned ToPixel(TColor color) {
    // Red and blue change places on the way: 0x00112233 has red 0x33 in its low byte and becomes
    // 0xFF332211.
    TColor c = ColorToRGB(color);
    return Opaque | unsigned(GetRValue(c)) << 16 | unsigned(GetGValue(c)) << 8 | unsigned(GetBValue(c));
}

// Combines pen p and destination d bit by bit. The result's top byte is meaningless, as ~d or ~0u
// shows, and must be masked by the caller.
unsigned MixPen(TPenMode mode, unsigned p, unsigned d) {
    switch (mode) {
    case pmBlack:
        return 0;
    case pmWhite:
        return ~0u;
    case pmNop:
        return d;
    case pmNot:
        return ~d;
    case pmCopy:
        return p;
    case pmNotCopy:
        return ~p;
    case pmMergePenNot:
        return p | ~d;
    case pmMaskPenNot:
        return p & ~d;
    case pmMergeNotPen:
        return ~p | d;
    case pmMaskNotPen:
        return ~p & d;
    case pmMerge:
        return p | d;
    case pmNotMerge:
        return ~(p | d);
    case pmMask:
        return p & d;
    case pmNotMask:
        return ~(p & d);
    case pmXor:
        return p ^ d;
    case pmNotXor:
        return ~(p ^ d);
    }
    // A mode not listed above acts as pmCopy.
    return p;
}

// count pixels of one value: where a wide character is a pixel's size, through the C library's fill
// of wide characters, which is vectorised.
void FillPixels(QRgb* line, int count, unsigned value) {
    if constexpr (sizeof(wchar_t) == sizeof(QRgb))
        std::wmemset(reinterpret_cast<wchar_t*>(line), static_cast<wchar_t>(value), std::size_t(count));
    else
        std::fill_n(line, count, value);
}

// The pen modes whose result does not depend on the destination.
bool DestinationFree(TPenMode mode) {
    return mode == pmCopy || mode == pmBlack || mode == pmWhite || mode == pmNotCopy;
}

// A ternary raster operation of pattern (brush), source and destination. The code's middle byte is its
// truth table, indexed by pattern, source and destination bits in that order.
unsigned MixCopy(TCopyMode mode, unsigned p, unsigned s, unsigned d) {
    // The four common modes skip the table; the results must stay the same as the table would
    // give.
    switch (mode) {
    case cmSrcCopy:
        return s;
    case cmSrcInvert:
        return s ^ d;
    case cmSrcAnd:
        return s & d;
    case cmSrcPaint:
        return s | d;
    default:
        break;
    }
    // Each set bit i adds the positions where pattern, source and destination match the bits of i,
    // for all 32 bits at once. A middle byte of 0x55 sets bits 0, 2, 4 and 6, the cases where the
    // destination is 0, so the result is ~d.
    unsigned table = unsigned(mode) >> 16 & 0xFF, result = 0;
    for (unsigned i = 0; i < 8; ++i)
        if (table >> i & 1)
            result |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    return result;
}

// Rectangles that do not meet give one with its sides crossed over, which IsEmpty reports as empty
// and which a loop from Left to Right skips.
TRect Intersect(const TRect& a, const TRect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

bool IsEmpty(const TRect& r) {
    // Right and Bottom lie outside the rectangle, so equal sides already make it empty.
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

// scanLine detaches an image that shares its data before handing out writable pixels; the const
// overload below reads without that copy.
QRgb* Line(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}
const QRgb* Line(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// A text laid out in a font: its advance, and once drawn, the pixels its glyphs light in the scratch
// picture they are rendered into (see RenderGlyphs).
struct ShapedText {
    int Advance = 0;       // in the font at ratio 1
    int DeviceAdvance = 0; // in the font scaled to device pixels
    bool Rendered = false;
    TRect Lit{};                  // the box of lit pixels
    std::vector<std::uint8_t> On; // one per pixel of Lit, row by row
};

} // namespace

namespace {

double Luminance(TColor rgb) {
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(rgb)) + 0.7152 * channel(GetGValue(rgb)) + 0.0722 * channel(GetBValue(rgb));
}

// Text in a colour of its own on a face in a system colour that the desktop has made dark (a dark
// palette) would all but vanish where the two barely differ, as navy labels on a dark grey face do:
// such text takes its own hue with the lightness turned round. Ink in the face's own colour stays as
// it is, being meant not to show; on light faces nothing changes.
TColor ReadableInk(TColor ink, TColor face) {
    if (ink < 0 || face >= 0 || ColorToRGB(ink) == ColorToRGB(face))
        return ink;
    const double f = Luminance(ColorToRGB(face)), i = Luminance(ColorToRGB(ink));
    constexpr double DarkFace = 0.2, LeastContrast = 3;
    if (f >= DarkFace || (std::max(f, i) + 0.05) / (std::min(f, i) + 0.05) >= LeastContrast)
        return ink;
    const TColor rgb = ColorToRGB(ink);
    const QColor c(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    const QColor turned = QColor::fromHslF(std::max(0.0f, c.hslHueF()), c.hslSaturationF(), 1 - c.lightnessF());
    return RGB(turned.red(), turned.green(), turned.blue());
}

} // namespace

// The Qt font and metrics of the canvas font, rebuilt when a face, size, style or the pixel ratio
// changes: measured at ratio 1, so that a layout is the same at every ratio, and drawn with the font
// scaled to device pixels.
struct TCanvas::TextCache {
    TFont Source;
    double Ratio = 1;
    QFont Font;
    QFontMetrics Metrics{QFont()};
    QFont DeviceFont;
    QFontMetrics DeviceMetrics{QFont()};
    // The metrics' line heights and ascents, asked for at every text.
    int Height = 0, Ascent = 0, DeviceHeight = 0, DeviceAscent = 0;
    bool Valid = false;

    // The text as this font lays it out; its glyphs rendered once it is drawn.
    const ShapedText& Shaped(const QString& text, bool render);
    int Advance(const QString& text) { return Shaped(text, false).Advance; }

private:
    ShapedText FUncached;
};

namespace {

// A text's glyphs white on black with room for overhangs, as the canvas lays them on a bitmap: each
// pixel either on or off, without antialiasing, rendered from the device font's baseline.
void RenderGlyphs(ShapedText& shaped, const QString& text, const QFont& font, const QFontMetrics& metrics) {
    const int margin = metrics.height();
    QImage mask(shaped.DeviceAdvance + 2 * margin, metrics.height() + 2 * margin, QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    }
    auto lit = [&](int x, int y) { return qGreen(Line(std::as_const(mask), y)[x]) > 127; };
    TRect box = Rect(mask.width(), mask.height(), 0, 0);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (lit(x, y))
                box = Rect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1));
    shaped.Lit = IsEmpty(box) ? TRect{} : box;
    shaped.On.clear();
    for (int y = shaped.Lit.Top; y < shaped.Lit.Bottom; ++y)
        for (int x = shaped.Lit.Left; x < shaped.Lit.Right; ++x)
            shaped.On.push_back(lit(x, y));
    shaped.Rendered = true;
}

// A canvas font as Qt takes it, at ratio 1 and in device pixels, with the metrics every text asks for.
struct ResolvedFont {
    QFont Font, DeviceFont;
    int Height = 0, Ascent = 0, DeviceHeight = 0, DeviceAscent = 0;
};

// Texts already laid out, by font (as the canvas takes it: face, height, style, pixel ratio) and text.
// The same captions and labels are written in the same few fonts again and again, and laying a text
// out and rendering its glyphs cost far more than finding them here. It forgets everything when it
// grows past its bounds, and when the application's font or the fonts on the system change, since a
// font's unset attributes come from the former.
class ShapedTexts {
public:
    struct Key {
        std::string Name;
        int Height;
        TFontStyles Style;
        double Ratio;
        QString Text;
        bool operator==(const Key&) const = default;
    };

    // Null without a GUI application, whose fonts the texts depend on.
    ShapedText* Find(const Key& key, bool& found) { return Entry(FTexts, key, found); }

    // The Qt font of a key without text, resolved once and shared, so that each new canvas need not
    // resolve its own; null without a GUI application.
    ResolvedFont* FindFont(const Key& key, bool& found) { return Entry(FFonts, key, found); }

    void Rendered(const ShapedText& shaped) { FBytes += shaped.On.size(); }

    // Kept for the life of the process: fonts outlive no application this way.
    static ShapedTexts& Instance() {
        static ShapedTexts* texts = new ShapedTexts;
        return *texts;
    }

private:
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return qHashMulti(0, QByteArrayView(k.Name.data(), qsizetype(k.Name.size())), k.Height, k.Style,
                              k.Ratio, k.Text);
        }
    };
    template <class Map> typename Map::mapped_type* Entry(Map& map, const Key& key, bool& found) {
        if (!Ready())
            return nullptr;
        auto [it, inserted] = map.try_emplace(key);
        found = !inserted;
        return &it->second;
    }
    bool Ready() {
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!app)
            return false;
        const QFont appFont = QGuiApplication::font();
        if (app != FApp || !(appFont == FAppFont) || FTexts.size() >= MaxTexts || FBytes > MaxBytes) {
            Clear();
            FAppFont = appFont;
            if (app != FApp) {
                FApp = app;
                QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [this] { Clear(); });
            }
        }
        return true;
    }
    void Clear() {
        FTexts.clear();
        FFonts.clear();
        FBytes = 0;
    }

    static constexpr std::size_t MaxTexts = 4096, MaxBytes = std::size_t(8) << 20;
    std::unordered_map<Key, ShapedText, Hash> FTexts;
    std::unordered_map<Key, ResolvedFont, Hash> FFonts;
    std::size_t FBytes = 0;
    QGuiApplication* FApp = nullptr;
    QFont FAppFont;
};

} // namespace

const ShapedText& TCanvas::TextCache::Shaped(const QString& text, bool render) {
    bool found = false;
    ShapedTexts& texts = ShapedTexts::Instance();
    ShapedText* shaped = texts.Find({Source.Name(), Source.Height(), Source.Style(), Ratio, text}, found);
    if (!shaped) {
        shaped = &FUncached;
        *shaped = ShapedText{};
    }
    if (!found) {
        shaped->Advance = Metrics.horizontalAdvance(text);
        // At ratio 1 the device font is the font.
        shaped->DeviceAdvance = Ratio == 1 ? shaped->Advance : DeviceMetrics.horizontalAdvance(text);
    }
    if (render && !shaped->Rendered) {
        RenderGlyphs(*shaped, text, DeviceFont, DeviceMetrics);
        if (shaped != &FUncached)
            texts.Rendered(*shaped);
    }
    return *shaped;
}

TCanvas::TCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}

// Defined here because destroying FText needs the full definition of TextCache.
TCanvas::~TCanvas() = default;

// ---- Pixels and lines ------------------------------------------------------------------------------

double TCanvas::PixelRatio() const {
    return FBitmap.PixelRatio();
}

TColor TCanvas::Pixels(int x, int y) const {
    if (x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height())
        return -1;
    // A logical pixel reads as the top-left pixel of its block.
    return FBitmap.DevicePixel(FBitmap.ToDevice(x), FBitmap.ToDevice(y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    if (x >= 0 && y >= 0 && x < FBitmap.Width() && y < FBitmap.Height())
        FillDevice(FBitmap.ToDevice(Rect(x, y, x + 1, y + 1)), ToPixel(color), pmCopy);
}

void TCanvas::Plot(int x, int y, unsigned rgb) {
    if (x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height())
        return;
    if (FBitmap.PixelRatio() != 1) {
        FillDevice(FBitmap.ToDevice(Rect(x, y, x + 1, y + 1)), rgb, FPen.Mode());
        return;
    }
    QRgb& d = Line(FBitmap.Image(), y)[x];
    d = Opaque | ((FPen.Mode() == pmCopy ? rgb : MixPen(FPen.Mode(), rgb, d)) & RgbMask);
}

void TCanvas::PlotPen(int x, int y, unsigned rgb) {
    // Width 1 takes the short way through Plot. Otherwise a width of 3 covers x - 1 to x + 1,
    // while a width of 2 covers x and x + 1, so even widths lean right and down.
    int w = FPen.Width();
    if (w == 1) {
        Plot(x, y, rgb);
        return;
    }
    // A wide pen stamps a square centred on the line.
    FillSpan(Rect(x - (w - 1) / 2, y - (w - 1) / 2, x - (w - 1) / 2 + w, y - (w - 1) / 2 + w), rgb,
             FPen.Mode());
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = FPenPos;
    FPenPos = {x, y};
    if (FPen.Style() == psClear)
        return;
    const int dx = x - from.X, dy = y - from.Y;
    const int n = std::max(std::abs(dx), std::abs(dy)); // pixels drawn: the end point is left out
    if (n == 0)
        return;
    const unsigned rgb = ToPixel(FPen.Color());
    if (FPen.Width() == 1 && (dx == 0 || dy == 0)) {
        // A level or upright line of single pixels is one span, each pixel touched once: from the
        // start up to the end, which is left out.
        const bool level = dy == 0;
        const int across = level ? y : x, limit = level ? FBitmap.Height() : FBitmap.Width();
        if (across < 0 || across >= limit)
            return;
        const long long a = level ? from.X : from.Y, b = level ? x : y,
                        reach = level ? FBitmap.Width() : FBitmap.Height();
        const int lo = int(std::clamp(a < b ? a : b + 1, -1LL, reach + 1));
        const int hi = int(std::clamp(a < b ? b : a + 1, -1LL, reach + 1));
        FillSpan(level ? Rect(lo, across, hi, across + 1) : Rect(across, lo, across + 1, hi), rgb,
                 FPen.Mode());
        return;
    }
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int major0 = xMajor ? from.X : from.Y, minor0 = xMajor ? from.Y : from.X;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1, minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long minorRun = std::abs(xMajor ? dy : dx);

    // Only the steps whose major coordinate can touch the bitmap are walked, so a long line costs no
    // more than the bitmap is wide.
    const int limit = xMajor ? FBitmap.Width() : FBitmap.Height(), reach = FPen.Width();
    long long first = 0, last = n - 1;
    if (majorStep > 0) {
        first = std::max(first, (long long)-reach - major0);
        last = std::min(last, (long long)limit + reach - major0);
    } else {
        first = std::max(first, (long long)major0 - limit - reach);
        last = std::min(last, (long long)major0 + reach);
    }
    for (long long i = first; i <= last; ++i) {
        // The minor coordinate is the exact one rounded half up, Bresenham's choice.
        const int minor = minor0 + minorStep * int((2 * i * minorRun + n) / (2LL * n));
        const int major = major0 + majorStep * int(i);
        PlotPen(xMajor ? major : minor, xMajor ? minor : major, rgb);
    }
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty())
        return;
    // Each segment omits its end point and the next one draws it as its start, so an inverting pen
    // does not hit a joint twice at width 1. The last point stays undrawn, and a single point only
    // moves the pen.
    MoveTo(points[0].X, points[0].Y);
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].X, points[i].Y);
}

// ---- Rectangles ------------------------------------------------------------------------------------

void TCanvas::FillSpan(const TRect& r, unsigned rgb, TPenMode mode) {
    const TRect c = Intersect(r, Rect(0, 0, FBitmap.Width(), FBitmap.Height()));
    if (!IsEmpty(c))
        FillDevice(FBitmap.ToDevice(c), rgb, mode);
}

void TCanvas::FillDevice(const TRect& device, unsigned rgb, TPenMode mode) {
    QImage& image = FBitmap.Image();
    const TRect c = Intersect(device, Rect(0, 0, image.width(), image.height()));
    if (IsEmpty(c))
        return;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    if (DestinationFree(mode)) {
        // The same colour whatever lies beneath: each line is one fill.
        const unsigned value = Opaque | (MixPen(mode, rgb, 0) & RgbMask);
        for (int y = c.Top; y < c.Bottom; ++y)
            FillPixels(reinterpret_cast<QRgb*>(bits + y * stride) + c.Left, c.Right - c.Left, value);
        return;
    }
    for (int y = c.Top; y < c.Bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = c.Left; x < c.Right; ++x)
            line[x] = Opaque | (MixPen(mode, rgb, line[x]) & RgbMask);
    }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const bool fill = FBrush.Style() == bsSolid;
    // The fill is mixed with the pen's mode as well, so an inverting pen affects the interior too.
    const unsigned brush = ToPixel(FBrush.Color());
    if (FPen.Style() == psClear) {
        // Without an outline the fill stops one pixel short of the right and bottom edges.
        if (fill)
            FillSpan(Rect(left, top, right - 1, bottom - 1), brush, FPen.Mode());
        return;
    }
    // The outline lies inside the rectangle, Width pixels deep; each pixel is touched once, so an
    // inverting pen inverts the outline exactly once.
    const int w = std::min({FPen.Width(), (right - left + 1) / 2, (bottom - top + 1) / 2});
    const unsigned pen = ToPixel(FPen.Color());
    if (right - left <= 0 || bottom - top <= 0)
        return;
    // The top and bottom bands take the full width and the sides only the rows between. In a 5 by
    // 9 rectangle with a pen of 10, w is 3: the left band takes columns 0 to 2, and std::max
    // starts the right band at column 3 instead of 2, so they do not overlap. The interior is then
    // empty.
    FillSpan(Rect(left, top, right, top + w), pen, FPen.Mode());
    FillSpan(Rect(left, std::max(bottom - w, top + w), right, bottom), pen, FPen.Mode());
    FillSpan(Rect(left, top + w, left + w, bottom - w), pen, FPen.Mode());
    FillSpan(Rect(std::max(right - w, left + w), top + w, right, bottom - w), pen, FPen.Mode());
    if (fill)
        FillSpan(Rect(left + w, top + w, right - w, bottom - w), brush, FPen.Mode());
}

void TCanvas::FillRect(const TRect& r) {
    // Uses pmCopy whatever the pen's mode; a brush that is not solid paints nothing.
    if (FBrush.Style() == bsSolid)
        FillSpan(r, ToPixel(FBrush.Color()), pmCopy);
}

void TCanvas::FrameRect(const TRect& r) {
    if (IsEmpty(r) || FBrush.Style() != bsSolid)
        return;
    const unsigned rgb = ToPixel(FBrush.Color());
    // The frame is one pixel deep and drawn in the brush colour, not the pen's. The corners are
    // written twice, which does no harm under pmCopy.
    FillSpan(Rect(r.Left, r.Top, r.Right, r.Top + 1), rgb, pmCopy);
    FillSpan(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), rgb, pmCopy);
    FillSpan(Rect(r.Left, r.Top, r.Left + 1, r.Bottom), rgb, pmCopy);
    FillSpan(Rect(r.Right - 1, r.Top, r.Right, r.Bottom), rgb, pmCopy);
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style) {
    if (FBrush.Style() != bsSolid || x < 0 || y < 0 || x >= FBitmap.Width() || y >= FBitmap.Height())
        return;
    // The fill runs over device pixels from the top-left pixel of the logical one: it takes the region
    // the scaled outline bounds, and goes round text at the text's own resolution.
    QImage& image = FBitmap.Image();
    const int w = image.width(), h = image.height();
    x = FBitmap.ToDevice(x);
    y = FBitmap.ToDevice(y);
    const unsigned key = ToPixel(color) & RgbMask, fill = ToPixel(FBrush.Color());
    // Decided on the picture as it was, so a fill colour equal to the region's colour cannot loop.
    std::vector<char> seen(std::size_t(w) * h, 0);
    auto inside = [&](int px, int py) {
        if (seen[std::size_t(py) * w + px])
            return false;
        bool same = (Line(image, py)[px] & RgbMask) == key;
        return style == fsSurface ? same : !same;
    };
    if (!inside(x, y))
        return;
    std::vector<TPoint> stack{{x, y}};
    while (!stack.empty()) {
        TPoint p = stack.back();
        stack.pop_back();
        if (!inside(p.X, p.Y))
            continue;
        int l = p.X, r = p.X;
        while (l > 0 && inside(l - 1, p.Y))
            --l;
        while (r + 1 < w && inside(r + 1, p.Y))
            ++r;
        for (int i = l; i <= r; ++i) {
            seen[std::size_t(p.Y) * w + i] = 1;
            Line(image, p.Y)[i] = fill;
        }
        for (int ny : {p.Y - 1, p.Y + 1})
            if (ny >= 0 && ny < h)
                for (int i = l; i <= r; ++i)
                    if (inside(i, ny))
                        stack.push_back({i, ny});
    }
}

// ---- Text ------------------------------------------------------------------------------------------

TCanvas::TextCache& TCanvas::Text() {
    if (!FText)
        FText = std::make_unique<TextCache>();
    TextCache& t = *FText;
    const TFont& s = t.Source;
    const double ratio = FBitmap.PixelRatio();
    if (!t.Valid || s.Name() != FFont.Name() || s.Height() != FFont.Height() || s.Style() != FFont.Style() ||
        t.Ratio != ratio) {
        t.Source.Assign(FFont);
        t.Ratio = ratio;
        bool found = false;
        ResolvedFont own;
        ResolvedFont* f =
            ShapedTexts::Instance().FindFont({s.Name(), s.Height(), s.Style(), ratio, {}}, found);
        if (!f)
            f = &own;
        if (!found) {
            f->Font = ToQFont(FFont);
            f->DeviceFont = f->Font;
            if (ratio != 1)
                f->DeviceFont.setPixelSize(std::max(1, int(std::lround(f->Font.pixelSize() * ratio))));
            const QFontMetrics metrics(f->Font), device(f->DeviceFont);
            f->Height = metrics.height();
            f->Ascent = metrics.ascent();
            f->DeviceHeight = device.height();
            f->DeviceAscent = device.ascent();
        }
        t.Font = f->Font;
        t.Metrics = QFontMetrics(t.Font);
        t.DeviceFont = f->DeviceFont;
        t.DeviceMetrics = QFontMetrics(t.DeviceFont);
        t.Height = f->Height;
        t.Ascent = f->Ascent;
        t.DeviceHeight = f->DeviceHeight;
        t.DeviceAscent = f->DeviceAscent;
        t.Valid = true;
    }
    return t;
}

int TCanvas::TextWidth(const std::string& text) {
    return TextExtent(text).cx;
}

int TCanvas::TextHeight(const std::string&) {
    return Text().Height;
}

TSize TCanvas::TextExtent(const std::string& text) {
    TextCache& t = Text();
    return {t.Advance(QString::fromStdString(text)), t.Height};
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    PutText(Rect(0, 0, FBitmap.Width(), FBitmap.Height()), x, y, text, false);
    // Leaves the pen position at the end of the text, so a following TextOut can carry on from
    // there.
    FPenPos = {x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    // Fills the whole of rect with the brush, not just the box behind the text, and leaves the pen
    // position alone.
    PutText(rect, x, y, text, true);
}

void TCanvas::PutText(const TRect& clip, int x, int y, const std::string& text, bool opaqueClip) {
    TextCache& t = Text();
    const QString s = QString::fromStdString(text);
    const bool opaque = FBrush.Style() == bsSolid;
    if (opaque)
        FillSpan(opaqueClip ? clip : Intersect(clip, Rect(x, y, x + t.Advance(s), y + t.Height)),
                 ToPixel(FBrush.Color()), pmCopy);
    PutGlyphs(clip, x, y, s, ToPixel(opaque ? ReadableInk(FFont.Color(), FBrush.Color()) : FFont.Color()));
}

void TCanvas::PutGlyphs(const TRect& clip, int x, int y, const QString& s, unsigned ink) {
    if (s.isEmpty())
        return;
    TextCache& t = Text();
    const int tw = t.Advance(s), th = t.Height;
    const TRect c = Intersect(clip, Rect(0, 0, FBitmap.Width(), FBitmap.Height()));
    // Glyphs may overhang their box by up to a line's height; nothing of them can land outside that.
    if (IsEmpty(Intersect(c, Rect(x - th, y - th, x + tw + th, y + 2 * th))))
        return;

    // The glyphs' pixels are laid on the bitmap one by one: without antialiasing each is either on or
    // off. They are rendered in device pixels, from the device edge of x, on the device row of the
    // ratio-1 baseline, with a margin of a line's height all round.
    const ShapedText& shaped = t.Shaped(s, true);
    const TRect d = FBitmap.ToDevice(c);
    const int dx = FBitmap.ToDevice(x), baseline = FBitmap.ToDevice(y + t.Ascent);
    const int margin = t.DeviceHeight;
    const int top = baseline - t.DeviceAscent - margin, left = dx - margin;
    const TRect lit = shaped.Lit;
    const int from = std::max(lit.Left, d.Left - left), to = std::min(lit.Right, d.Right - left);
    QImage& image = FBitmap.Image();
    for (int my = std::max(lit.Top, d.Top - top); my < std::min(lit.Bottom, d.Bottom - top); ++my) {
        const std::uint8_t* on = shaped.On.data() + std::size_t(my - lit.Top) * (lit.Right - lit.Left);
        QRgb* dst = Line(image, top + my) + left;
        for (int mx = from; mx < to; ++mx)
            if (on[mx - lit.Left])
                dst[mx] = ink;
    }
}

namespace {

// One line of DrawText: what shows, which of its characters are underlined, and where each piece
// between tabs starts.
struct TextLine {
    // The text without its prefix characters, tabs still included; Marks are indexes into this
    // string, not into the source.
    QString Shown;
    std::vector<int> Marks;
    std::vector<std::pair<int, QString>> Pieces; // x from the line's start, text
    int Width = 0;
};

template <class Advance>
TextLine LayOut(const QString& source, unsigned format, const QFontMetrics& metrics, Advance advance) {
    TextLine line;
    const bool prefixes = !(format & DT_NOPREFIX);
    for (int i = 0; i < source.size(); ++i) {
        if (prefixes && source[i] == u'&') {
            // "&&" shows one "&"; a lone "&" at the very end shows nothing.
            if (++i == source.size())
                break;
            if (source[i] != u'&')
                line.Marks.push_back(int(line.Shown.size()));
        }
        line.Shown += source[i];
    }
    if (!(format & DT_EXPANDTABS)) {
        line.Pieces.push_back({0, line.Shown});
        line.Width = advance(line.Shown);
        return line;
    }
    const int tab = std::max(1, 8 * metrics.averageCharWidth());
    int x = 0;
    const QStringList pieces = line.Shown.split(u'\t');
    for (int k = 0; k < pieces.size(); ++k) {
        if (k > 0)
            x = (x / tab + 1) * tab;
        line.Pieces.push_back({x, pieces[k]});
        x += advance(pieces[k]);
    }
    line.Width = x;
    return line;
}

} // namespace

int TCanvas::DrawText(const std::string& text, TRect& rect, unsigned format) {
    TextCache& t = Text();
    const QFontMetrics& m = t.Metrics;
    const int th = t.Height;
    auto advance = [&t](const QString& s) { return t.Advance(s); };
    QStringList sources{QString::fromStdString(text)};
    if (!(format & DT_SINGLELINE)) {
        sources = sources[0].split(u'\n');
        for (QString& s : sources)
            if (s.endsWith(u'\r'))
                s.chop(1);
    }
    std::vector<TextLine> lines;
    int width = 0;
    for (const QString& s : sources) {
        lines.push_back(LayOut(s, format, m, advance));
        width = std::max(width, lines.back().Width);
    }
    const int height = th * int(lines.size());
    if (format & DT_CALCRECT) {
        rect.Right = rect.Left + width;
        rect.Bottom = rect.Top + height;
        return height;
    }

    int y = rect.Top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect.Top + (rect.Height() - th) / 2;
        else if (format & DT_BOTTOM)
            y = rect.Bottom - th;
    }
    const TRect clip = format & DT_NOCLIP ? Rect(0, 0, FBitmap.Width(), FBitmap.Height()) : rect;
    const unsigned ink =
        ToPixel(FBrush.Style() == bsSolid ? ReadableInk(FFont.Color(), FBrush.Color()) : FFont.Color());
    const int underline = std::min(m.ascent() + std::max(1, m.underlinePos()), th - 1);
    const int thickness = std::max(1, int(m.lineWidth()));
    for (const TextLine& line : lines) {
        int x = rect.Left;
        if (format & DT_CENTER)
            x = rect.Left + (rect.Width() - line.Width) / 2;
        else if (format & DT_RIGHT)
            x = rect.Right - line.Width;
        if (FBrush.Style() == bsSolid)
            FillSpan(Intersect(clip, Rect(x, y, x + line.Width, y + th)), ToPixel(FBrush.Color()), pmCopy);
        int first = 0; // index in Shown of the current piece's first character
        for (const auto& [offset, piece] : line.Pieces) {
            PutGlyphs(clip, x + offset, y, piece, ink);
            for (int mark : line.Marks) {
                if (mark < first || mark >= first + piece.size())
                    continue;
                const int left = x + offset + advance(piece.left(mark - first));
                const int right = left + advance(piece.mid(mark - first, 1));
                FillSpan(Intersect(clip, Rect(left, y + underline, right, y + underline + thickness)), ink,
                         pmCopy);
            }
            first += int(piece.size()) + 1; // and the tab after it
        }
        y += th;
    }
    return height;
}

void TCanvas::InvertSpan(const TRect& r) {
    const TRect c = Intersect(r, Rect(0, 0, FBitmap.Width(), FBitmap.Height()));
    QImage& image = FBitmap.Image();
    if (FBitmap.PixelRatio() != 1) {
        // Each dot is a block.
        for (int y = c.Top; y < c.Bottom; ++y)
            for (int x = c.Left + ((c.Left + y) & 1); x < c.Right; x += 2)
                FillDevice(FBitmap.ToDevice(Rect(x, y, x + 1, y + 1)), 0, pmNot);
        return;
    }
    for (int y = c.Top; y < c.Bottom; ++y) {
        QRgb* line = Line(image, y);
        // The dots sit where x + y is even, so neighbouring edges join up in step.
        for (int x = c.Left + ((c.Left + y) & 1); x < c.Right; x += 2)
            line[x] ^= RgbMask;
    }
}

void TCanvas::DrawFocusRect(const TRect& r) {
    if (IsEmpty(r))
        return;
    // Four inversions, as the system draws it: in a rectangle one pixel high the top and bottom edges
    // are the same row and cancel out, and drawing the whole frame twice always restores the picture.
    InvertSpan(Rect(r.Left, r.Top, r.Right, r.Top + 1));
    InvertSpan(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    // The sides leave out the first and last rows, so corner pixels are not inverted a second
    // time.
    InvertSpan(Rect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1));
    InvertSpan(Rect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1));
}

// ---- Copies ----------------------------------------------------------------------------------------

namespace {

// For each device pixel of the logical span [at, at + length) of `to`, the device pixel of `from`
// (whose span starts at 0) that it shows: the same place in the same logical pixel, or the last pixel
// of that pixel's block where the source's block is the smaller. So a source at any ratio lands on the
// destination's blocks exactly as its logical pixels do, wherever it is drawn.
std::vector<int> SourceIndices(const TBitmap& to, int at, const TBitmap& from, int length, int limit) {
    const int start = to.ToDevice(at), end = to.ToDevice(at + length);
    std::vector<int> index(std::max(end - start, 0));
    int j = 0, blockStart = start, blockEnd = to.ToDevice(at + 1);
    for (int d = start; d < end; ++d) {
        while (d >= blockEnd && j + 1 < length) {
            ++j;
            blockStart = blockEnd;
            blockEnd = to.ToDevice(at + j + 1);
        }
        index[d - start] = std::min({from.ToDevice(j) + (d - blockStart), from.ToDevice(j + 1) - 1, limit - 1});
    }
    return index;
}

} // namespace

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (bitmap.Empty())
        return;
    // Drawing a bitmap onto itself reads from a copy.
    const QImage source = &bitmap == &FBitmap ? bitmap.Image().copy() : QImage();
    const QImage& src = &bitmap == &FBitmap ? source : bitmap.Image();
    const bool transparent = bitmap.Transparent();
    const unsigned key = ToPixel(bitmap.TransparentColor()) & RgbMask;
    const unsigned brush = ToPixel(FBrush.Color());
    QImage& image = FBitmap.Image();
    // The logical rectangle the bitmap covers, in device pixels.
    const TRect dest = FBitmap.ToDevice(Rect(x, y, x + bitmap.Width(), y + bitmap.Height()));
    const TRect c = Intersect(dest, Rect(0, 0, image.width(), image.height()));
    if (IsEmpty(c))
        return;
    // At one whole ratio the source's pixels are the destination's, one for one.
    const bool sameGrid = bitmap.PixelRatio() == FBitmap.PixelRatio() && bitmap.PixelRatio() == std::floor(bitmap.PixelRatio());
    if (FCopyMode == cmSrcCopy && !transparent && sameGrid) {
        // The plain copy, every owner-drawn control's last step, goes a line at a time.
        for (int py = c.Top; py < c.Bottom; ++py)
            std::copy_n(Line(src, py - dest.Top) + (c.Left - dest.Left), c.Right - c.Left, Line(image, py) + c.Left);
        return;
    }
    if (FCopyMode == cmSrcCopy && sameGrid) {
        // A transparent copy of the same grid: each pixel but those of the transparent colour.
        for (int py = c.Top; py < c.Bottom; ++py) {
            const QRgb* s = Line(src, py - dest.Top) + (c.Left - dest.Left);
            QRgb* d = Line(image, py) + c.Left;
            for (int i = 0; i < c.Right - c.Left; ++i)
                if ((s[i] & RgbMask) != key)
                    d[i] = Opaque | (s[i] & RgbMask);
        }
        return;
    }
    const std::vector<int> columns = SourceIndices(FBitmap, x, bitmap, bitmap.Width(), src.width());
    const std::vector<int> rows = SourceIndices(FBitmap, y, bitmap, bitmap.Height(), src.height());
    for (int py = c.Top; py < c.Bottom; ++py) {
        const QRgb* s = Line(src, rows[py - dest.Top]);
        QRgb* d = Line(image, py);
        for (int px = c.Left; px < c.Right; ++px) {
            const unsigned sp = s[columns[px - dest.Left]] & RgbMask;
            if (transparent && sp == key)
                continue;
            d[px] = Opaque | (MixCopy(FCopyMode, brush, sp, d[px]) & RgbMask);
        }
    }
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& src) {
    if (IsEmpty(dest) || IsEmpty(src) || source.FBitmap.Empty())
        return;
    const QImage copy = &source.FBitmap == &FBitmap ? FBitmap.Image().copy() : QImage();
    const QImage& from = &source.FBitmap == &FBitmap ? copy : source.FBitmap.Image();
    const unsigned brush = ToPixel(FBrush.Color());
    // Both rectangles in device pixels, each at its own bitmap's ratio.
    const TRect to = FBitmap.ToDevice(dest), at = source.FBitmap.ToDevice(src);
    if (IsEmpty(to) || IsEmpty(at))
        return;
    QImage& image = FBitmap.Image();
    const TRect c = Intersect(to, Rect(0, 0, image.width(), image.height()));
    for (int py = c.Top; py < c.Bottom; ++py) {
        // Stretching picks the source pixel each destination pixel falls on.
        const int sy = at.Top + int((long long)(py - to.Top) * at.Height() / to.Height());
        if (sy < 0 || sy >= from.height())
            continue;
        const QRgb* s = Line(from, sy);
        QRgb* d = Line(image, py);
        for (int px = c.Left; px < c.Right; ++px) {
            const int sx = at.Left + int((long long)(px - to.Left) * at.Width() / to.Width());
            if (sx >= 0 && sx < from.width())
                d[px] = Opaque | (MixCopy(FCopyMode, brush, s[sx] & RgbMask, d[px]) & RgbMask);
        }
    }
}
