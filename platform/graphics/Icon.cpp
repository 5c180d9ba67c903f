/*
 * Holds one picture, with further sizes of it, and gives it a numeric handle on demand. Changes to
 * the pictures go through Assign or AddPicture, which drop the handle first, so a handle names one
 * unchanging set of pictures. SetData and LoadFromFile build a complete bitmap before they end in
 * Assign, so an exception they raise for unreadable input leaves the icon as it was. Handle enters
 * the icon in a table shared by all icons, where FindIcon looks it up.
 */
#include "platform/graphics/Icon.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <unordered_map>

#include "platform/runtime/Exception.h"

namespace {

// Icons borrows its pointers: an entry exists while its icon holds a nonzero FHandle. Last is 0
// until the first handle is made.
struct IconTable {
    HICON Last = 0;
    std::unordered_map<HICON, const TIcon*> Icons;
};

IconTable& Icons() {
    static IconTable table;
    return table;
}

} // namespace

TIcon::TIcon() = default;

// Takes the pointer out of the table, so FindIcon cannot return a destroyed icon.
TIcon::~TIcon() {
    ReleaseHandle();
}

void TIcon::Assign(const TIcon* source) {
    // Without this check the clear below would empty the very list that is about to be copied.
    if (source == this)
        return;
    ReleaseHandle();
    FLarger.clear();
    if (!source) {
        FPicture = TBitmap();
        return;
    }
    FPicture.Assign(source->FPicture);
    for (const auto& larger : source->FLarger)
        AddPicture(*larger);
}

void TIcon::Assign(const TBitmap& picture) {
    ReleaseHandle();
    FLarger.clear();
    FPicture.Assign(picture);
}

void TIcon::AddPicture(const TBitmap& picture) {
    ReleaseHandle();
    FLarger.push_back(std::make_unique<TBitmap>());
    FLarger.back()->Assign(picture);
}

// An empty main picture is left out. The pointers belong to the icon, and those to larger sizes
// end with the next Assign.
std::vector<const TBitmap*> TIcon::Pictures() const {
    std::vector<const TBitmap*> all;
    if (!Empty())
        all.push_back(&FPicture);
    for (const auto& larger : FLarger)
        all.push_back(larger.get());
    return all;
}

HICON TIcon::Handle() const {
    if (!FHandle && !Empty()) {
        IconTable& t = Icons();
        // Counted like window handles, from a range of their own so the two are never confused.
        t.Last = t.Last ? t.Last + 4 : 0x20000;
        // The first handle is 0x20000 and the next 0x20004, even if the first has been released by
        // then.
        FHandle = t.Last;
        t.Icons[FHandle] = this;
    }
    return FHandle;
}

void TIcon::ReleaseHandle() {
    if (FHandle)
        Icons().Icons.erase(FHandle);
    FHandle = 0;
}

const TIcon* FindIcon(HICON handle) {
    auto it = Icons().Icons.find(handle);
    return it == Icons().Icons.end() ? nullptr : it->second;
}

namespace {
const char* const TransparentKey = "Transparent";
const char* const TransparentColorKey = "TransparentColor";
} // namespace

// Stores the main picture alone, without the larger sizes. The colour is written just for tmFixed;
// without it SetData sets none.
std::string TIcon::Data() const {
    if (Empty())
        return {};
    QImage image = FPicture.Image();
    image.setText(TransparentKey, FPicture.Transparent() ? "1" : "0");
    if (FPicture.TransparentMode() == tmFixed)
        image.setText(TransparentColorKey, QString::number(FPicture.TransparentColor()));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

void TIcon::SetData(const std::string& data) {
    if (data.empty()) {
        Assign(nullptr);
        return;
    }
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(data.data()), int(data.size()), "PNG") || image.isNull())
        throw Exception("The icon data holds no picture");
    TBitmap picture(image);
    picture.SetTransparent(image.text(TransparentKey) == "1");
    bool fixed = false;
    const int colour = image.text(TransparentColorKey).toInt(&fixed);
    if (fixed)
        picture.SetTransparentColor(colour);
    Assign(picture);
}

void TIcon::LoadFromFile(const std::string& fileName) {
    QImageReader reader(QString::fromStdString(fileName));
    QImage image = reader.read();
    if (image.isNull())
        throw Exception("Cannot read a picture from \"" + fileName + "\": " + reader.errorString().toStdString());
    // A picture file is taken pixel for pixel, whatever ratio its name ("@2x") declares.
    image.setDevicePixelRatio(1);
    TBitmap picture(image);
    if (image.hasAlphaChannel()) {
        // The classic icons know one transparent colour: a colour no drawn pixel is likely to have.
        constexpr TColor Clear = clFuchsia;
        // Alpha is read from this copy while the loop writes to picture. Alpha 127 becomes the
        // clear colour, 128 keeps its pixel.
        const QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < alpha.height(); ++y)
            for (int x = 0; x < alpha.width(); ++x)
                if (qAlpha(alpha.pixel(x, y)) < 128)
                    picture.Canvas()->SetPixel(x, y, Clear);
        picture.SetTransparentColor(Clear);
        picture.SetTransparent(true);
    }
    Assign(picture);
}

void TIcon::SaveToFile(const std::string& fileName) const {
    if (!FPicture.AlphaImage().save(QString::fromStdString(fileName), "PNG"))
        throw Exception("Cannot write the picture to \"" + fileName + "\"");
}
