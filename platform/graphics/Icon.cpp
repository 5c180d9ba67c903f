#include "platform/graphics/Icon.h"

#include <unordered_map>

namespace {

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

TIcon::~TIcon() {
    ReleaseHandle();
}

void TIcon::Assign(const TIcon* source) {
    if (source == this)
        return;
    ReleaseHandle();
    if (source)
        FPicture.Assign(source->FPicture);
    else
        FPicture = TBitmap();
}

void TIcon::Assign(const TBitmap& picture) {
    ReleaseHandle();
    FPicture.Assign(picture);
}

HICON TIcon::Handle() const {
    if (!FHandle && !Empty()) {
        IconTable& t = Icons();
        // Counted like window handles, from a range of their own so the two are never confused.
        t.Last = t.Last ? t.Last + 4 : 0x20000;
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
