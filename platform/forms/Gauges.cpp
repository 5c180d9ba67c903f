#include "platform/forms/Gauges.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/graphics/Graphics.h"
#include "platform/runtime/Exception.h"

TCGauge::TCGauge(TComponent* owner)
    : TCustomControl(owner), FImage(std::make_unique<TBitmap>()), FTextMask(std::make_unique<TBitmap>()) {
    SetControlStyle(ControlStyle() | csFramed | csOpaque);
    SetBounds(Left(), Top(), 100, 100);
}

TCGauge::~TCGauge() = default;

void TCGauge::SetKind(TGaugeKind kind) {
    if (kind != FKind) {
        FKind = kind;
        Invalidate();
    }
}

void TCGauge::SetMinValue(int value) {
    if (value == FMinValue)
        return;
    if (value > FMaxValue)
        throw Exception("Value must be between " + std::to_string(INT32_MIN) + " and " +
                        std::to_string(FMaxValue));
    FMinValue = value;
    FProgress = std::max(FProgress, value);
    Refresh();
    AccessibleChanged(this, acValue);
}

void TCGauge::SetMaxValue(int value) {
    if (value == FMaxValue)
        return;
    if (value < FMinValue)
        throw Exception("Value must be between " + std::to_string(FMinValue) + " and " +
                        std::to_string(INT32_MAX));
    FMaxValue = value;
    FProgress = std::min(FProgress, value);
    Refresh();
    AccessibleChanged(this, acValue);
}

void TCGauge::SetProgress(int value) {
    value = std::clamp(value, FMinValue, FMaxValue);
    if (value == FProgress)
        return;
    const int before = PercentDone();
    FProgress = value;
    // A step within the same whole percent looks and reads the same: spare the paint.
    if (PercentDone() != before) {
        Refresh();
        AccessibleChanged(this, acValue);
    }
}

bool TCGauge::AccessibleValue(TAccessibleRange& range) const {
    range = {PercentDone(), 0, 100, 1};
    return true;
}

int TCGauge::PercentDone() const {
    const long long range = (long long)FMaxValue - FMinValue;
    return range <= 0 ? 0 : int(((long long)FProgress - FMinValue) * 100 / range);
}

void TCGauge::SetShowText(bool show) {
    if (show != FShowText) {
        FShowText = show;
        Invalidate();
    }
}

void TCGauge::SetBorderStyle(TBorderStyle style) {
    if (style != FBorderStyle) {
        FBorderStyle = style;
        Invalidate();
    }
}

void TCGauge::SetBackColor(TColor color) {
    if (color != FBackColor) {
        FBackColor = color;
        Invalidate();
    }
}

void TCGauge::SetForeColor(TColor color) {
    if (color != FForeColor) {
        FForeColor = color;
        Invalidate();
    }
}

// The picture is composed off screen and drawn in one copy, so the bar never flickers as it grows.
void TCGauge::Paint() {
    const int w = Width(), h = Height();
    FImage->SetSize(w, h, Canvas()->PixelRatio());
    TCanvas* c = FImage->Canvas();
    TRect inner = ClientRect();
    if (FBorderStyle == bsSingle) {
        c->Brush()->SetColor(clBlack);
        c->FrameRect(inner);
        inner = Rect(1, 1, w - 1, h - 1);
    }
    c->Brush()->SetColor(FBackColor);
    c->FillRect(inner);

    const int percent = PercentDone();
    PaintBar(inner, percent);
    if (FShowText)
        PaintText(inner, percent);
    Canvas()->Draw(0, 0, *FImage);
}

// The bar covers the inner area up to, not including, the column floor(p x (w + 1) / 100) counted from
// the gauge's left edge, w being the inner width: with a frame, 0% and 1% of a narrow gauge show no
// bar, and 100% reaches the frame's right column, which is exactly the whole inner area. A vertical bar
// grows the same way from the bottom.
void TCGauge::PaintBar(const TRect& inner, int percent) {
    TCanvas* c = FImage->Canvas();
    c->Brush()->SetColor(FForeColor);
    if (FKind == gkHorizontalBar) {
        const int end = inner.Left - 1 + percent * (inner.Width() + 1) / 100;
        c->FillRect(Rect(inner.Left, inner.Top, std::min(end, inner.Right), inner.Bottom));
    } else if (FKind == gkVerticalBar) {
        const int start = inner.Bottom + 1 - percent * (inner.Height() + 1) / 100;
        c->FillRect(Rect(inner.Left, std::max(start, inner.Top), inner.Right, inner.Bottom));
    }
}

// The text goes on by inversion: white glyphs on black, exclusive-or'ed onto the picture, so each glyph
// pixel turns to the inverse of what lies beneath (black on the white part, light yellow on navy).
void TCGauge::PaintText(const TRect& inner, int percent) {
    const std::string text = std::to_string(percent) + "%";
    const int w = Width(), h = Height();
    FTextMask->SetSize(w, h, Canvas()->PixelRatio());
    TCanvas* m = FTextMask->Canvas();
    m->Font()->Assign(*Font());
    m->Font()->SetColor(clWhite);
    m->Brush()->SetColor(clBlack);
    m->FillRect(Rect(0, 0, w, h));
    const TSize size = m->TextExtent(text);
    m->TextRect(inner, (w - size.cx) / 2, (h - size.cy) / 2, text);

    TCanvas* c = FImage->Canvas();
    c->SetCopyMode(cmSrcInvert);
    c->Draw(0, 0, *FTextMask);
    c->SetCopyMode(cmSrcCopy);
}
