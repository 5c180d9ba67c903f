#include "platform/graphics/Graphics.h"

#include <QImage>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/graphics/FontMapping.h"

namespace {

// The highest ratio a picture is kept at: beyond it a control would take more memory than it is worth.
constexpr double MaxRatio = 8;

// The device edge of a logical edge at ratio (whole when whole is not 0).
int DeviceEdge(int logical, double ratio, int whole) {
    const long long d = whole ? (long long)logical * whole : (long long)std::floor(logical * ratio + 0.5);
    return int(std::clamp<long long>(d, INT_MIN / 2, INT_MAX / 2));
}

QImage WhiteImage(int width, int height, double ratio) {
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Copies the pixels of from onto to where the two overlap, both from their top-left corner.
void CopyOverlap(const QImage& from, QImage& to) {
    const int w = std::min(from.width(), to.width()), h = std::min(from.height(), to.height());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(from.constScanLine(y)), w,
                    reinterpret_cast<QRgb*>(to.scanLine(y)));
}

} // namespace

double PictureRatio(double ratio) {
    return std::isfinite(ratio) ? std::clamp(ratio, 1.0, MaxRatio) : 1.0;
}

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()), FCanvas(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int width, int height) : TBitmap() {
    SetSize(width, height);
}

TBitmap::TBitmap(const QImage& image) : TBitmap() {
    LoadFromImage(image);
}

TBitmap::~TBitmap() = default;

TBitmap::TBitmap(TBitmap&& source) : TBitmap() {
    *this = std::move(source);
}

TBitmap& TBitmap::operator=(TBitmap&& source) {
    if (&source != this) {
        std::swap(*FImage, *source.FImage);
        *source.FImage = QImage();
        FWidth = std::exchange(source.FWidth, 0);
        FHeight = std::exchange(source.FHeight, 0);
        FRatio = source.FRatio;
        FWholeRatio = source.FWholeRatio;
        FTransparent = source.FTransparent;
        FTransparentMode = source.FTransparentMode;
        FTransparentColor = source.FTransparentColor;
    }
    return *this;
}

int TBitmap::Width() const {
    return FWidth;
}

int TBitmap::Height() const {
    return FHeight;
}

int TBitmap::DeviceWidth() const {
    return FImage->width();
}

int TBitmap::DeviceHeight() const {
    return FImage->height();
}

int TBitmap::ToDevice(int logical) const {
    return FWholeRatio == 1 ? logical : DeviceEdge(logical, FRatio, FWholeRatio);
}

TRect TBitmap::ToDevice(const TRect& r) const {
    return {ToDevice(r.Left), ToDevice(r.Top), ToDevice(r.Right), ToDevice(r.Bottom)};
}

TColor TBitmap::DevicePixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FImage->width() || y >= FImage->height())
        return -1;
    const QRgb p = reinterpret_cast<const QRgb*>(FImage->constScanLine(y))[x];
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == 0 || height == 0)
        width = height = 0; // an empty picture has no size at all
    if (width == FWidth && height == FHeight)
        return;
    FWidth = width;
    FHeight = height;
    if (width == 0) {
        *FImage = QImage();
        return;
    }
    // Larger than any screen shows (a control sized from absurd margins), or more than the memory
    // gives: the bitmap stays empty and drawing on it is clipped away.
    if (std::int64_t(ToDevice(width)) * ToDevice(height) > MaxPixels) {
        *FImage = QImage();
        return;
    }
    QImage next = WhiteImage(ToDevice(width), ToDevice(height), FRatio);
    CopyOverlap(*FImage, next);
    *FImage = std::move(next);
}

void TBitmap::SetSize(int width, int height, double ratio) {
    SetPixelRatio(ratio);
    SetSize(width, height);
}

void TBitmap::SetPixelRatio(double ratio) {
    ratio = PictureRatio(ratio);
    if (ratio == FRatio)
        return;
    if (FImage->isNull()) {
        FRatio = ratio;
        FWholeRatio = ratio == std::floor(ratio) ? int(ratio) : 0;
        return;
    }
    // Copied as a canvas copies a bitmap of another ratio, so each logical pixel stays what it was.
    TBitmap next;
    next.SetSize(FWidth, FHeight, ratio);
    const bool transparent = std::exchange(FTransparent, false);
    next.Canvas()->Draw(0, 0, *this);
    FTransparent = transparent;
    std::swap(*FImage, *next.FImage);
    FRatio = next.FRatio;
    FWholeRatio = next.FWholeRatio;
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed)
        return FTransparentColor;
    // Unless fixed, the colour is the bottom left pixel, read anew on each call, so drawing there
    // changes it.
    return Empty() ? clNone : FCanvas->Pixels(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    FTransparentColor = color;
    FTransparentMode = tmFixed;
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source == this)
        return;
    *FImage = source.Image().copy();
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FRatio = source.FRatio;
    FWholeRatio = source.FWholeRatio;
    FTransparent = source.FTransparent;
    FTransparentMode = source.FTransparentMode;
    FTransparentColor = source.FTransparentColor;
}

QImage TBitmap::AlphaImage() const {
    QImage image = FImage->convertToFormat(QImage::Format_ARGB32);
    if (!FTransparent)
        return image;
    const QRgb clear = ToQColor(TransparentColor()).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == clear)
                line[x] = 0;
    }
    return image;
}

void TBitmap::LoadFromImage(const QImage& image) {
    FRatio = 1;
    FWholeRatio = 1;
    FWidth = FHeight = 0;
    *FImage = QImage();
    if (image.isNull())
        return;
    // Drop any alpha: a bitmap is opaque, and its pixels compare as plain RGB values.
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    const double ratio = PictureRatio(image.devicePixelRatio());
    if (ratio == 1) {
        opaque.setDevicePixelRatio(1);
        FWidth = opaque.width();
        FHeight = opaque.height();
        *FImage = std::move(opaque);
        return;
    }
    // A picture at another ratio keeps its device pixels; the logical size is the nearest whole one.
    SetPixelRatio(ratio);
    SetSize(std::max(1, int(std::lround(opaque.width() / ratio))),
            std::max(1, int(std::lround(opaque.height() / ratio))));
    CopyOverlap(opaque, *FImage);
}
