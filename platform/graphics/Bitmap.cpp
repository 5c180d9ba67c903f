#include "platform/graphics/Graphics.h"

#include <QImage>
#include <algorithm>

#include "platform/graphics/FontMapping.h"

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
        FTransparent = source.FTransparent;
        FTransparentMode = source.FTransparentMode;
        FTransparentColor = source.FTransparentColor;
    }
    return *this;
}

int TBitmap::Width() const {
    return FImage->width();
}

int TBitmap::Height() const {
    return FImage->height();
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    if (width == 0 || height == 0) {
        *FImage = QImage();
        return;
    }
    // Larger than any screen shows (a control sized from absurd margins), or more than the memory
    // gives: the bitmap stays empty and drawing on it is clipped away.
    if (std::int64_t(width) * height > MaxPixels) {
        *FImage = QImage();
        return;
    }
    QImage next(width, height, QImage::Format_RGB32);
    if (next.isNull()) {
        *FImage = QImage();
        return;
    }
    next.fill(0xFFFFFFFFu);
    const int w = std::min(width, Width()), h = std::min(height, Height());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(FImage->constScanLine(y)), w,
                    reinterpret_cast<QRgb*>(next.scanLine(y)));
    *FImage = std::move(next);
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed)
        return FTransparentColor;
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
    // Drop any alpha: a bitmap is opaque, and its pixels compare as plain RGB values.
    *FImage = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < FImage->height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(FImage->scanLine(y));
        for (int x = 0; x < FImage->width(); ++x)
            line[x] |= 0xFF000000u;
    }
}
