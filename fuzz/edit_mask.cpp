// The edit-mask engine under any mask and any sequence of edits: the edit text always has one
// character per position, the cursor stays within it, a refused edit changes nothing, and the edit text
// can be put back as it was.
//
// Input: the mask up to the first newline, then edits of three bytes each (what, cursor, selection).

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "Scratch.h"
#include "platform/forms/EditMask.h"
#include "platform/runtime/FormatSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos || newline > 64)
        return 0;
    FormatSettings = TFormatSettings{};
    if (newline > 0 && input[0] == '.') { // some masks under other separators
        FormatSettings.DateSeparator = '.';
        FormatSettings.TimeSeparator = '.';
    }
    TEditMask mask{std::string(input.substr(0, newline))};
    const int length = mask.Length();
    FUZZ_CHECK(static_cast<int>(mask.EditText().size()) == length);

    for (std::size_t at = newline + 1; at + 3 <= input.size(); at += 3) {
        const unsigned char what = static_cast<unsigned char>(input[at]);
        int cursor = static_cast<unsigned char>(input[at + 1]) % (length + 1);
        const int selection = static_cast<unsigned char>(input[at + 2]) % (length - cursor + 1);
        const std::string editBefore = mask.EditText();
        const int cursorBefore = cursor;
        bool accepted = true;
        switch (what % 8) {
        case 0:
        case 1:
        case 2:
            accepted =
                mask.TypeChar(static_cast<char>(input[at + 2]), cursor, (what >> 3) % 2 ? selection : 0);
            break;
        case 3:
            accepted = mask.Backspace(cursor, selection % 3 == 0 ? selection : 0);
            break;
        case 4:
            accepted = mask.Delete(cursor, selection % 3 == 0 ? selection : 0);
            break;
        case 5:
            mask.Clear(cursor, selection);
            break;
        case 6: {
            // A program-written text: the next bytes up to a newline.
            const std::size_t end = std::min(input.find('\n', at + 1), input.size());
            mask.SetText(std::string(input.substr(at + 1, end - at - 1)));
            at = end - 2;
            break;
        }
        case 7: {
            // A filled position holding the blank char itself reads back as empty, so only texts
            // without it must come back whole.
            const std::string text = mask.Text();
            mask.SetEditText(mask.EditText());
            if (mask.BlankChar() == ' ' || text.find(mask.BlankChar()) == std::string::npos)
                FUZZ_CHECK(mask.Text() == text);
            break;
        }
        }
        FUZZ_CHECK(static_cast<int>(mask.EditText().size()) == length);
        FUZZ_CHECK(cursor >= 0 && cursor <= length);
        if (!accepted) {
            FUZZ_CHECK(mask.EditText() == editBefore);
            FUZZ_CHECK(cursor == cursorBefore);
        }
        FUZZ_CHECK(mask.NextInput(cursor) >= cursor && mask.NextInput(cursor) <= length);
    }
    mask.IsComplete();
    return 0;
}
