/*
 * Locale-free text helpers that work byte by byte: the small character tests at the top carry the
 * comparison, the name check and the list splitter below.
 */
#include "platform/runtime/SysUtils.h"

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

bool SameText(std::string_view a, std::string_view b) {
    // Equal lengths keep b[i] in range in the loop.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool IsValidIdent(std::string_view text) {
    // The empty test comes first because text[0] needs a character.
    if (text.empty() || !IsLetter(text[0]))
        return false;
    for (char c : text)
        if (!IsLetter(c) && !IsDigit(c))
            return false;
    return true;
}

std::vector<std::string> SplitNames(std::string_view list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // For "a," the last pass starts at 2, the list's size, finds an empty piece and sets start to
    // 3, which ends the loop.
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos)
            end = list.size();
        std::size_t first = start, last = end;
        while (first < last && IsBlank(list[first]))
            ++first;
        while (last > first && IsBlank(list[last - 1]))
            --last;
        // Blank pieces are dropped: "a, ,b" gives two names.
        if (first < last)
            names.emplace_back(list.substr(first, last - first));
        start = end + 1;
    }
    return names;
}
