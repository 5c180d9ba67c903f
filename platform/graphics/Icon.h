#pragma once
// Icons: a small picture with a window-system handle, the form in which the notification area takes
// a picture.

#include "platform/graphics/Graphics.h"
#include "platform/runtime/Types.h"

class TIcon {
public:
    TIcon();
    ~TIcon();
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    bool Empty() const { return FPicture.Empty(); }
    int Width() const { return FPicture.Width(); }
    int Height() const { return FPicture.Height(); }
    // The picture with its transparency settings: a transparent picture leaves out its transparent colour.
    const TBitmap& Picture() const { return FPicture; }

    // Takes the picture of source, which stays the caller's; nullptr empties the icon.
    void Assign(const TIcon* source);
    void Assign(const TBitmap& picture);

    // The picture's handle, made on first use; 0 for an empty icon. A new picture gets a new handle.
    HICON Handle() const;

private:
    void ReleaseHandle();

    TBitmap FPicture;
    mutable HICON FHandle = 0;
};

// The icon a handle names; nullptr for a handle of no live icon.
const TIcon* FindIcon(HICON handle);
