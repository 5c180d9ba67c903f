#pragma once
// Icons: a small picture with a window-system handle, the form in which the notification area takes
// a picture.

#include <memory>
#include <string>
#include <vector>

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

    // Takes the pictures of source, which stay the caller's; nullptr empties the icon.
    void Assign(const TIcon* source);
    // The one picture; the icon's other sizes go.
    void Assign(const TBitmap& picture);
    // The same picture drawn at another size, twice as large for a screen at 200 %: the window
    // system shows the size that fits the screen, so the icon stays sharp there.
    void AddPicture(const TBitmap& picture);
    // Every size the icon comes in, Picture() first.
    std::vector<const TBitmap*> Pictures() const;

    // The picture as a form file keeps it: PNG, the transparency settings in its text; empty for an
    // empty icon. SetData takes such data back (empty data empties the icon) and raises an Exception
    // for data that holds no picture.
    std::string Data() const;
    void SetData(const std::string& data);
    // Takes the picture of an image file; transparent pixels of the image become the picture's
    // transparent colour. Raises an Exception for a file that holds no image.
    void LoadFromFile(const std::string& fileName);
    // Writes the picture as a PNG image whose transparent colour is left clear. Raises an Exception when
    // the file cannot be written.
    void SaveToFile(const std::string& fileName) const;

    // The picture's handle, made on first use; 0 for an empty icon. A new picture gets a new handle.
    HICON Handle() const;

private:
    void ReleaseHandle();

    TBitmap FPicture;
    std::vector<std::unique_ptr<TBitmap>> FLarger;
    mutable HICON FHandle = 0;
};

// The icon a handle names; nullptr for a handle of no live icon.
const TIcon* FindIcon(HICON handle);
