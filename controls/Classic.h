#pragma once
// TClassic: a focusable owner-drawn push button. A button-face picture with a black frame and a light
// and grey bevel that turns into a pushed-in shadow while held; optionally a lamp (the LED) near its
// left edge, lit red or dark; the caption plain with its accelerator underlined, or engraved. The
// picture is composed off screen and copied in one draw; the plain state (neither focused nor pressed)
// is kept in a cache until something that changes it happens.
//
// It clicks (its own OnClick) on the release of the left button inside it, on the release of the space
// bar, and on its accelerator key. To assistive technology it is a push button named by its caption,
// with Alt and the accelerator as its shortcut and a Press action that clicks it.

#include <cstdint>
#include <memory>
#include <string>

#include "controls/Text3d.h"
#include "platform/forms/Accessibility.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Graphics.h"

PUBLISHED_ENUM(TClassicStyle, std::uint8_t,
               stStandard, // the caption as plain text, its accelerator underlined
               stFont3D    // the caption engraved
);

PUBLISHED_ENUM(TBvlStyle, std::uint8_t,
               bsClassic, // a black frame and Bevel light-and-grey rings
               bsImproved // a fixed three-line bevel of its own
);

class TClassic : public TCustomControl, public TAccessibleControl {
public:
    explicit TClassic(TComponent* owner);

    // Published, in the designer's order: Ctl3D and ParentCtl3D (the platform's), Bevel, Border,
    // Corners, AutoBorder, FocusRect, Caption, Font, Style, BvlStyle, OnClick, OnEnter, OnExit, the mouse
    // events, Visible, Enabled, DragMode, DragCursor, the drag events, Led, LedStatus, OffLed, OffText,
    // LedWidth, TabStop, TabOrder (the platform's), HotFocus.
    int Bevel() const { return FBevel; }
    // 0 to 2; any other value is ignored, though the picture is still composed anew.
    void SetBevel(int value);
    // The frame setting and the inset at which the bevel begins; while focused with AutoBorder, one
    // more than was set.
    int Border() const { return FBorder; }
    // 0 to 2; any other value is ignored, though the picture is still composed anew.
    void SetBorder(int value);
    bool Corners() const { return FCorners; }
    void SetCorners(bool value);
    // Plain settings, read at the next focus change or composition: they neither repaint nor clear
    // the cache.
    bool AutoBorder() const { return FAutoBorder; }
    void SetAutoBorder(bool value) { FAutoBorder = value; }
    bool FocusRect() const { return FFocusRect; }
    void SetFocusRect(bool value) { FFocusRect = value; }
    TClassicStyle Style() const { return FStyle; }
    void SetStyle(TClassicStyle value);
    TBvlStyle BvlStyle() const { return FBvlStyle; }
    void SetBvlStyle(TBvlStyle value);
    void SetEnabled(bool value) override;
    bool Led() const { return FLed; }
    void SetLed(bool value);
    bool LedStatus() const { return FLedStatus; }
    void SetLedStatus(bool value);
    // The gap between the bevel and the LED.
    int OffLed() const { return FOffLed; }
    void SetOffLed(int value);
    // The caption's x while the LED shows.
    int OffText() const { return FOffText; }
    void SetOffText(int value);
    // The x of the LED's right edge: a position, not a width.
    int LedWidth() const { return FLedWidth; }
    void SetLedWidth(int value);
    // Take the focus before an accelerator click.
    bool HotFocus() const { return FHotFocus; }
    void SetHotFocus(bool value) { FHotFocus = value; }

    // The button's click. It hides the platform's OnClick, which a click of the platform's own raises
    // and which this button leaves unused.
    TNotifyEvent OnClick;

    // Paints the button once, composing it anew; nothing in the button calls it.
    void Init();

    // Declared defaults: a value equal to one is not stored with a form. Each equals the initial
    // value, TabStop's and ParentCtl3D's included, so a button saved with TabStop false or
    // ParentCtl3D true keeps that value.
    static constexpr bool DefaultTabStop = true, DefaultParentCtl3D = false;

    TAccessibleRole AccessibleRole() const override { return arPushButton; }
    std::string AccessibleName() const override;
    std::string AccessibleShortcut() const override;
    unsigned AccessibleState() const override { return Pressed ? asPressed : 0; }
    std::vector<TAccessibleAction> AccessibleActions() const override { return {aaPress}; }
    void DoAccessibleAction(TAccessibleAction action) override;

protected:
    void Paint() override;
    // Composes the picture of the present state in BufferBitmap; in the plain state also the cache.
    void UpdateImage();
    void Dispatch(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyUp(unsigned short& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void EndPress(TPressEnd reason) override;

private:
    void WMSize(TMessage& message);
    void CMTextChanged(TMessage& message);
    void CMDialogChar(TMessage& message);

    // Something the plain picture shows has changed: drop the cache and repaint.
    void InvalidateImage();
    // Drawn pushed in or not; a reader hears the change.
    void SetPressed(bool value);

    // The geometry that painting and the mouse share. Offsets follow Pressed, which pushes the caption
    // and the lamp one pixel right and down.
    int PressOffset() const { return Pressed ? 1 : 0; }
    // The caption's left edge for a caption of the given width, before the pushed-in offset.
    int CaptionX(int textWidth) const;
    // Where the engraved caption's main copy goes.
    TPoint EngravedAt(TSize text) const;
    // The lamp's sunken edge: its left and top lines run along Left and Top, its right and bottom
    // lines along Right and Bottom.
    TRect LampRect() const;
    // The dotted frame around the caption.
    TRect FocusRectangle(TSize text) const;
    // Whether the pointer at (x, y) keeps a held button pushed in, and whether a release there clicks.
    bool HoldsPressed(int x, int y) const;
    bool ClicksAt(int x, int y) const;

    void PaintCaption(const std::string& caption, int x);
    void PaintEngraved(const std::string& shown, TPoint at);
    void PaintLed();
    void PaintFrame();
    void PaintBevel(int p);

    int FBevel = 2;
    int FBorder = 1;
    int FOffLed = 3;
    int FOffText = 18;
    int FLedWidth = 13;
    bool FCorners = true;
    TClassicStyle FStyle = stStandard;
    TBvlStyle FBvlStyle = bsClassic;
    bool FAutoBorder = true;
    bool FFocusRect = true;
    bool FLed = false;
    bool FLedStatus = false;
    std::unique_ptr<TBitmap> BufferBitmap = std::make_unique<TBitmap>();
    std::unique_ptr<TBitmap> OverlayBitmap = std::make_unique<TBitmap>();
    std::unique_ptr<TBitmap> CacheBitmap = std::make_unique<TBitmap>();
    bool CacheValid = false;
    bool Initialized = false;
    bool FHotFocus = false;
    bool MouseHeld = false; // the left button or the space bar went down and is not yet released
    bool Pressed = false;   // drawn pushed in
};

namespace Classic {
// Offers TClassic to the designer on the palette page "Custom components".
void Register();
} // namespace Classic
