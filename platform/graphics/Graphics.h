#pragma once
// Pens, brushes, canvases and bitmaps: our own pixel-exact raster.
//
// A canvas draws on the bitmap that owns it. Coordinates are pixels, origin top left. A line to (x, y)
// leaves out (x, y); rectangles are half-open (l <= x < r, t <= y < b); fill and frame use the brush;
// anything outside the bitmap is clipped. Text is drawn without antialiasing, so every pixel is either
// the font colour or what lay beneath it.
//
// A bitmap has a pixel ratio: how many pixels of the screen one of its pixels spans. Its size and every
// coordinate a canvas takes stay in its own (logical) pixels; the picture is kept in screen (device)
// pixels. One rounding rule maps the two: a logical edge at x lies on the device edge floor(x * ratio +
// 1/2). So a logical pixel is a block of whole device pixels (n by n at a whole ratio n; 1 or 2 wide at
// 1.5), blocks tile the picture without gaps or overlaps, and everything but text is exactly the
// picture at ratio 1 with each pixel made a block, in the same colours. Text is drawn at device
// resolution with the font scaled by the ratio, where the ratio-1 text would stand.

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/runtime/Types.h"

class QImage;
class QString;
class TBitmap;

// The pixel ratio a picture is kept at for a screen of the given device pixel ratio: at least 1, at
// most 8.
double PictureRatio(double devicePixelRatio);

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

enum TPenStyle { psSolid, psClear };
// How a pen's colour combines with the pixel beneath (the binary raster operations).
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
enum TBrushStyle { bsSolid, bsClear };
enum TFillStyle { fsSurface, fsBorder };
enum TTransparentMode { tmAuto, tmFixed };

// Formats of TCanvas::DrawText, as the system's text-drawing call takes them.
constexpr unsigned DT_LEFT = 0x0000, DT_CENTER = 0x0001, DT_RIGHT = 0x0002, DT_TOP = 0x0000,
                   DT_VCENTER = 0x0004, DT_BOTTOM = 0x0008, DT_SINGLELINE = 0x0020, DT_EXPANDTABS = 0x0040,
                   DT_NOCLIP = 0x0100, DT_CALCRECT = 0x0400, DT_NOPREFIX = 0x0800;

// How Draw and CopyRect combine source, destination and brush: ternary raster operation codes.
using TCopyMode = int;
constexpr TCopyMode cmBlackness = 0x00000042, cmDstInvert = 0x00550009, cmMergeCopy = 0x00C000CA,
                    cmMergePaint = 0x00BB0226, cmNotSrcCopy = 0x00330008, cmNotSrcErase = 0x001100A6,
                    cmPatCopy = 0x00F00021, cmPatInvert = 0x005A0049, cmPatPaint = 0x00FB0A09,
                    cmSrcAnd = 0x008800C6, cmSrcCopy = 0x00CC0020, cmSrcErase = 0x00440328,
                    cmSrcInvert = 0x00660046, cmSrcPaint = 0x00EE0086, cmWhiteness = 0x00FF0062;

class TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    int Width() const { return FWidth; }
    void SetWidth(int width) { FWidth = width < 1 ? 1 : width; }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style) { FStyle = style; }
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode mode) { FMode = mode; }
    void Assign(const TPen& source) { *this = source; }

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style) { FStyle = style; }
    void Assign(const TBrush& source) { *this = source; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode mode) { FCopyMode = mode; }

    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint p) { FPenPos = p; }
    void MoveTo(int x, int y) { FPenPos = {x, y}; }
    // Draws from the pen position up to, not including, (x, y), which becomes the pen position.
    void LineTo(int x, int y);
    // A move to the first point and a line to each further one; the pen ends on the last point.
    void Polyline(const std::vector<TPoint>& points);
    // Outline with the pen, inside filled with the brush.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // Paints the rectangle in the brush colour; an empty or inverted one paints nothing.
    void FillRect(const TRect& r);
    // Paints the one-pixel outline of the rectangle (columns Left and Right-1, rows Top and Bottom-1) in
    // the brush colour; an empty or inverted one paints nothing.
    void FrameRect(const TRect& r);
    // Fills with the brush from (x, y): fsSurface the region of colour `color`, fsBorder the region
    // bounded by `color`.
    void FloodFill(int x, int y, TColor color, TFillStyle style);

    // A pixel outside the bitmap reads as -1 and cannot be set.
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor color);
    void SetPixel(int x, int y, TColor color) { SetPixels(x, y, color); }

    // Text with its top-left corner at (x, y) in the font's colour, on a background of the brush colour
    // unless the brush is clear; the pen moves to the end of the text.
    void TextOut(int x, int y, const std::string& text);
    // As TextOut, clipped to rect; an opaque brush fills all of rect first.
    void TextRect(const TRect& rect, int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    TSize TextExtent(const std::string& text);
    // Text laid out in rect: left, centred (DT_CENTER) or right (DT_RIGHT); one line (DT_SINGLELINE)
    // at the top, vertically centred (DT_VCENTER) or at the bottom (DT_BOTTOM), else one line per "\n"
    // from the top. Tabs stop every eight average character widths (DT_EXPANDTABS). Unless DT_NOPREFIX,
    // "&" underlines the character after it and "&&" shows one "&". The text's own box takes the brush
    // unless it is clear; everything is clipped to rect unless DT_NOCLIP. DT_CALCRECT draws nothing and
    // sets rect's right and bottom to the text's extent. Returns the text's height.
    int DrawText(const std::string& text, TRect& rect, unsigned format);
    // The dotted focus frame: every other pixel of rect's outline inverted, so drawing it again takes it
    // away. The pen and brush play no part.
    void DrawFocusRect(const TRect& rect);

    // Copies the bitmap with its top-left corner at (x, y) through CopyMode; a transparent bitmap leaves
    // out the pixels of its transparent colour.
    void Draw(int x, int y, const TBitmap& bitmap);
    // Copies source's rectangle src onto dest through CopyMode, stretched when the sizes differ.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& src);

    TBitmap& Bitmap() const { return FBitmap; }
    // The pixel ratio of the bitmap the canvas draws on.
    double PixelRatio() const;

private:
    struct TextCache;
    void Plot(int x, int y, unsigned rgb);
    void PlotPen(int x, int y, unsigned rgb);
    void FillSpan(const TRect& r, unsigned rgb, TPenMode mode);
    void PutText(const TRect& clip, int x, int y, const std::string& text, bool opaqueClip);
    void PutGlyphs(const TRect& clip, int x, int y, const QString& text, unsigned ink);
    void InvertSpan(const TRect& r);
    void FillDevice(const TRect& device, unsigned rgb, TPenMode mode);
    TextCache& Text();

    TBitmap& FBitmap;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TCopyMode FCopyMode = cmSrcCopy;
    TPoint FPenPos;
    std::unique_ptr<TextCache> FText;
};

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    // Platform only: a copy of a Qt image (a captured widget, say).
    explicit TBitmap(const QImage& image);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    // Moving takes the picture; the source is left empty. Pen, brush and font start afresh.
    TBitmap(TBitmap&& source);
    TBitmap& operator=(TBitmap&& source);

    int Width() const;
    int Height() const;
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    // Keeps the picture where old and new sizes overlap; new pixels are white.
    // A size of more than MaxPixels leaves the bitmap empty.
    void SetSize(int width, int height);
    static constexpr std::int64_t MaxPixels = std::int64_t(1) << 26;
    // The same at a pixel ratio (see above): what a control's own pictures use to match the canvas it
    // paints on, SetSize(w, h, Canvas()->PixelRatio()).
    void SetSize(int width, int height, double ratio);
    bool Empty() const { return Width() == 0 || Height() == 0; }

    // 1 unless set; ratios below 1 count as 1. A new ratio keeps the picture, each block taking the
    // colour of the logical pixel it shows.
    double PixelRatio() const { return FRatio; }
    void SetPixelRatio(double ratio);
    // The picture's size in device pixels.
    int DeviceWidth() const;
    int DeviceHeight() const;
    // The device edge a logical edge lies on, and the device pixels a logical rectangle covers.
    int ToDevice(int logical) const;
    TRect ToDevice(const TRect& logical) const;
    // A device pixel's colour; -1 outside the picture.
    TColor DevicePixel(int x, int y) const;

    TCanvas* Canvas() const { return FCanvas.get(); }

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent) { FTransparent = transparent; }
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode mode) { FTransparentMode = mode; }
    // In tmAuto the colour of the bottom-left pixel; setting a colour switches to tmFixed.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);

    // Takes the picture and the transparency settings of source.
    void Assign(const TBitmap& source);

    // Platform only: the pixels, Format_RGB32, for blitting and capturing; its device pixel ratio is the
    // bitmap's.
    const QImage& Image() const { return *FImage; }
    QImage& Image() { return *FImage; }
    // Platform only: the pixels with an alpha channel, a transparent bitmap's transparent colour fully
    // transparent: how a window icon or the notification area takes a picture.
    QImage AlphaImage() const;
    // Takes the image at its device pixel ratio.
    void LoadFromImage(const QImage& image);

private:
    std::unique_ptr<QImage> FImage;
    int FWidth = 0, FHeight = 0; // logical
    double FRatio = 1;
    int FWholeRatio = 1; // the ratio when it is whole, else 0
    std::unique_ptr<TCanvas> FCanvas;
    bool FTransparent = false;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clNone;
};
