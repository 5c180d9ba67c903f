#pragma once
// TCGauge: a progress gauge that shows how far Progress lies between MinValue and MaxValue, as a bar
// and as a percentage text laid over it by inversion.

#include <memory>

#include "platform/forms/Accessibility.h"
#include "platform/forms/Controls.h"

enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar };

// To assistive technology it is a progress bar whose value is the percentage, named by its label.
class TCGauge : public TCustomControl, public TAccessibleControl {
public:
    explicit TCGauge(TComponent* owner);
    ~TCGauge() override;

    TGaugeKind Kind() const { return FKind; }
    void SetKind(TGaugeKind kind);
    int MinValue() const { return FMinValue; }
    // A minimum above the maximum (or a maximum below the minimum) is refused with an Exception.
    void SetMinValue(int value);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value);
    int Progress() const { return FProgress; }
    // Clamps into MinValue..MaxValue; repaints only when the whole-number percentage changes.
    void SetProgress(int value);
    void AddProgress(int value) { SetProgress(FProgress + value); }
    // The whole-number percentage of the way from MinValue to MaxValue, 0 for an empty range.
    int PercentDone() const;

    bool ShowText() const { return FShowText; }
    void SetShowText(bool show);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor color);
    TColor ForeColor() const { return FForeColor; }
    void SetForeColor(TColor color);

    TAccessibleRole AccessibleRole() const override { return arProgressBar; }
    unsigned AccessibleState() const override { return asReadOnly; }
    bool AccessibleValue(TAccessibleRange& range) const override;

protected:
    void Paint() override;

private:
    void PaintBar(const TRect& inner, int percent);
    void PaintText(const TRect& inner, int percent);

    TGaugeKind FKind = gkHorizontalBar;
    int FMinValue = 0;
    int FMaxValue = 100;
    int FProgress = 0;
    bool FShowText = true;
    TBorderStyle FBorderStyle = bsSingle;
    TColor FBackColor = clWhite;
    TColor FForeColor = clBlack;
    std::unique_ptr<TBitmap> FImage;    // the whole picture, copied to the screen in one draw
    std::unique_ptr<TBitmap> FTextMask; // the text, white on black, inverted onto FImage
};
