/*
 * Holds the text of an edit field to a mask. The constructor turns the mask into a row of
 * positions, each a fixed literal or a place for one character of a given kind, and the other
 * methods work on that row; an empty place has the value 0. SetText and Text handle the stored
 * form, where literals may be left out, EditText and SetEditText the shown form, with one
 * character to a position. TypeChar, Backspace and Delete change places and move the caller's
 * cursor, which counts positions; no character is shifted to fill a gap.
 */
#include "platform/forms/EditMask.h"

#include <algorithm>

#include "platform/runtime/FormatSettings.h"

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

TEditMask::TEditMask(const std::string& mask) {
    Case caseMode = Case::None;
    std::size_t i = 0;
    for (; i < mask.size() && mask[i] != ';'; ++i) {
        Position p;
        p.caseMode = caseMode;
        auto input = [&p](Kind kind, bool required) {
            p.kind = kind;
            p.required = required;
        };
        char m = mask[i];
        switch (m) {
        case '!':
            // The marks !, > and < set a mode and continue past push_back, so they take up no
            // position.
            FLeadingBlanks = true;
            continue;
        case '>':
            caseMode = Case::Upper;
            continue;
        case '<':
            // The extra ++i keeps the > of <> from being read as upper case: in >LL<>L the first
            // two letters are raised and the third stays as typed.
            if (i + 1 < mask.size() && mask[i + 1] == '>') {
                caseMode = Case::None;
                ++i;
            } else {
                caseMode = Case::Lower;
            }
            continue;
        case '\\':
            // Moving i on hides the next character from the loop test, so \; is a literal
            // semicolon and does not end the positions. A backslash at the very end adds nothing.
            if (++i >= mask.size())
                continue;
            p.literal = mask[i];
            break;
        case '0':
            input(Kind::Digit, true);
            break;
        case '9':
            input(Kind::Digit, false);
            break;
        case '#':
            input(Kind::DigitOrSign, false);
            break;
        case 'L':
            input(Kind::Letter, true);
            break;
        case 'l':
            input(Kind::Letter, false);
            break;
        case 'A':
            input(Kind::AlphaNum, true);
            break;
        case 'a':
            input(Kind::AlphaNum, false);
            break;
        case 'C':
            input(Kind::Any, true);
            break;
        case 'c':
            input(Kind::Any, false);
            break;
        case ':':
            // The separator is read once, here; a later change of FormatSettings does not reach a
            // mask already built.
            p.literal = FormatSettings.TimeSeparator;
            break;
        case '/':
            p.literal = FormatSettings.DateSeparator;
            break;
        case '_':
            p.literal = ' ';
            break;
        default:
            p.literal = m;
            break;
        }
        FPositions.push_back(p);
    }
    // ";<save literals>;<blank>", each part optional.
    if (i < mask.size() && mask[i] == ';') {
        // For 00;0;* the 0 turns saving off, i then stands on the second semicolon and * becomes
        // the blank. For 00;;* the first part is empty and FSaveLiterals keeps its default.
        ++i;
        if (i < mask.size() && mask[i] != ';')
            FSaveLiterals = mask[i++] != '0';
        if (i < mask.size() && mask[i] == ';' && i + 1 < mask.size())
            FBlank = mask[i + 1];
    }
}

bool TEditMask::IsLiteral(int pos) const {
    return pos >= 0 && pos < Length() && FPositions[pos].kind == Kind::Literal;
}

bool TEditMask::IsRequired(int pos) const {
    return pos >= 0 && pos < Length() && FPositions[pos].required;
}

int TEditMask::NextInput(int pos) const {
    while (pos < Length() && IsLiteral(pos))
        ++pos;
    return pos;
}

void TEditMask::SetText(const std::string& text) {
    Clear(0, Length());
    if (!FSaveLiterals) {
        std::vector<int> inputs;
        bool optional = false;
        for (int i = 0; i < Length(); ++i)
            if (!IsLiteral(i)) {
                inputs.push_back(i);
                // Text is set to the right only in a field with an optional position; where all
                // are required it fills from the left.
                optional |= !FPositions[i].required;
            }
        LayField(inputs, text, FLeadingBlanks && optional);
        return;
    }
    // Each field takes the text up to the next occurrence of the literal that ends it; once a literal
    // is missing from the text, its field takes the rest and the fields after it stay empty.
    std::size_t from = 0;
    bool textLeft = true;
    int pos = 0;
    for (;;) {
        std::vector<int> inputs;
        bool optional = false;
        int end = pos;
        for (; end < Length() && !IsLiteral(end); ++end) {
            inputs.push_back(end);
            optional |= !FPositions[end].required;
        }
        std::string piece;
        if (textLeft) {
            // With the mask 99-99 and the text 1-25, the first field gets 1, from moves to 2 and
            // the second field gets 25.
            std::size_t stop = end < Length() ? text.find(FPositions[end].literal, from) : std::string::npos;
            if (stop == std::string::npos) {
                piece = text.substr(from);
                textLeft = false;
            } else {
                piece = text.substr(from, stop - from);
                from = stop + 1;
            }
        }
        if (!inputs.empty())
            LayField(inputs, piece, FLeadingBlanks && optional);
        if (end >= Length())
            break;
        pos = end + 1;
    }
}

// With three inputs, 1234 keeps 234 when right-aligned and 123 otherwise. Characters go in without
// Accepts or Converted, and places not reached keep their value, which is why SetText clears
// first.
void TEditMask::LayField(const std::vector<int>& inputs, const std::string& piece, bool rightAlign) {
    std::size_t count = inputs.size();
    std::string kept = piece;
    std::size_t offset = 0;
    if (kept.size() > count)
        kept = rightAlign ? kept.substr(kept.size() - count) : kept.substr(0, count);
    if (rightAlign)
        offset = count - kept.size();
    for (std::size_t j = 0; j < kept.size(); ++j)
        FPositions[inputs[offset + j]].value = IsEmptyChar(kept[j]) ? 0 : kept[j];
}

std::string TEditMask::Text() const {
    std::string text;
    for (const Position& p : FPositions) {
        if (p.kind == Kind::Literal) {
            if (FSaveLiterals)
                text += p.literal;
        } else {
            // An empty place is written as a blank, so the characters after it keep their places
            // when the text is read back.
            text += p.value ? p.value : ' ';
        }
    }
    return text;
}

std::string TEditMask::EditText() const {
    std::string text;
    for (const Position& p : FPositions)
        text += p.kind == Kind::Literal ? p.literal : (p.value ? p.value : FBlank);
    return text;
}

// Goes by index alone: characters at literal positions are passed over without being compared, and
// a short text is filled up with blanks.
void TEditMask::SetEditText(const std::string& editText) {
    for (int i = 0; i < Length(); ++i) {
        if (IsLiteral(i))
            continue;
        char c = i < static_cast<int>(editText.size()) ? editText[i] : ' ';
        FPositions[i].value = IsEmptyChar(c) ? 0 : c;
    }
}

// Looks only for empty required places, not at whether the characters fit their kinds.
bool TEditMask::IsComplete() const {
    for (const Position& p : FPositions)
        if (p.required && !p.value)
            return false;
    return true;
}

bool TEditMask::Accepts(const Position& p, char c) const {
    // Even Kind::Any refuses an empty character; TypeChar uses it to clear an optional place
    // instead.
    if (IsEmptyChar(c))
        return false;
    switch (p.kind) {
    case Kind::Digit:
        return IsDigit(c);
    case Kind::DigitOrSign:
        return IsDigit(c) || c == '+' || c == '-';
    case Kind::Letter:
        return IsLetter(c);
    case Kind::AlphaNum:
        return IsDigit(c) || IsLetter(c);
    case Kind::Any:
        return c >= ' ' && c <= '~';
    case Kind::Literal:
        break;
    }
    return false;
}

char TEditMask::Converted(const Position& p, char c) const {
    switch (p.caseMode) {
    case Case::Upper:
        return ToUpper(c);
    case Case::Lower:
        return ToLower(c);
    case Case::None:
        break;
    }
    return c;
}

bool TEditMask::TypeChar(char c, int& cursor, int selLength) {
    if (!IsMasked())
        return false;
    cursor = std::clamp(cursor, 0, Length());
    int target = NextInput(cursor);
    if (target < Length()) {
        Position& p = FPositions[target];
        // The character is judged before anything is cleared, so a refused key leaves the selected
        // text as it was. Clear comes before the new value, which it would wipe if the selection
        // covers target.
        bool accepted = Accepts(p, c);
        if (accepted || (IsEmptyChar(c) && !p.required)) {
            Clear(cursor, selLength);
            p.value = accepted ? Converted(p, c) : 0;
            cursor = NextInput(target + 1);
            return true;
        }
    }
    // A separator typed where the mask has it: the one just stepped over, or a jump past the next one.
    if (cursor > 0 && IsLiteral(cursor - 1) && FPositions[cursor - 1].literal == c)
        return true;
    // In 99-99, a dash typed after 1 moves the cursor from 1 to 3 and leaves position 1 empty.
    // Places jumped over are not checked, even required ones.
    for (int i = cursor; i < Length(); ++i)
        if (IsLiteral(i) && FPositions[i].literal == c) {
            cursor = NextInput(i + 1);
            return true;
        }
    return false;
}

bool TEditMask::TypeText(const std::string& text, int& cursor, int selLength) {
    for (char c : text) {
        if (!TypeChar(c, cursor, selLength))
            return false;
        // The selection is used up by the first character; clearing that length again at the moved
        // cursor would wipe places further on.
        selLength = 0;
    }
    return true;
}

bool TEditMask::Backspace(int& cursor, int selLength) {
    if (!IsMasked())
        return false;
    cursor = std::clamp(cursor, 0, Length());
    if (selLength > 0) {
        Clear(cursor, selLength);
        return true;
    }
    // In 99-99 with the cursor at 3, the dash at 2 is stepped over, the place at 1 is emptied and
    // the cursor goes there.
    int target = cursor - 1;
    while (target >= 0 && IsLiteral(target))
        --target;
    if (target < 0)
        return false;
    FPositions[target].value = 0;
    cursor = target;
    return true;
}

bool TEditMask::Delete(int& cursor, int selLength) {
    if (!IsMasked())
        return false;
    cursor = std::clamp(cursor, 0, Length());
    if (selLength > 0) {
        Clear(cursor, selLength);
        return true;
    }
    // Literals are skipped forwards here, and the cursor ends on the emptied place.
    int target = NextInput(cursor);
    if (target >= Length())
        return false;
    FPositions[target].value = 0;
    cursor = target;
    return true;
}

void TEditMask::Clear(int start, int length) {
    // Both ends are cut to the mask, so a selection may run past the last position.
    for (int i = std::max(start, 0); i < std::min(start + length, Length()); ++i)
        if (!IsLiteral(i))
            FPositions[i].value = 0;
}
