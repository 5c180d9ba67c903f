#pragma once
// The desktop's clipboard, for text: what one program copies another pastes.

#include <string>

class TClipboard {
public:
    // The text on the clipboard (UTF-8), empty when it holds none.
    std::string AsText() const;
    void SetAsText(const std::string& text);
    bool HasText() const;
};

// The program's clipboard object.
TClipboard* Clipboard();
