#include "platform/runtime/Profile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Files.h"

namespace {

constexpr std::size_t MaxValueLength = 2047;
constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Names compare in ASCII without regard to case; other bytes must be equal.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Where a section and one of its keys stand in a file's text (offsets into the whole text).
struct Location {
    bool HasSection = false;
    bool HasKey = false;
    // The key's value, blanks around it left out.
    std::size_t ValueBegin = 0, ValueEnd = 0;
    // Everything after "=" up to the line end.
    std::size_t AfterEquals = 0, LineEnd = 0;
    // Where a new key goes: after the section's last line that is not blank. That line may lack a line
    // end when it is the last of the file.
    std::size_t InsertAt = 0;
    bool InsertAfterUnterminated = false;
};

// Only the first copy of a section counts, and within it the first copy of a key; lines before any
// section belong to none. A line is ended by LF, CRLF, or the end of the text.
Location Locate(const std::string& text, std::string_view section, std::string_view key) {
    Location at;
    std::size_t pos = text.compare(0, Bom.size(), Bom) == 0 ? Bom.size() : 0;
    bool inSection = false;
    while (pos < text.size()) {
        const std::size_t newline = text.find('\n', pos);
        const bool terminated = newline != std::string::npos;
        const std::size_t next = terminated ? newline + 1 : text.size();
        std::size_t contentEnd = terminated ? newline : text.size();
        if (contentEnd > pos && text[contentEnd - 1] == '\r')
            --contentEnd;
        const std::string_view content(text.data() + pos, contentEnd - pos);
        const std::string_view line = Trim(content);

        if (!line.empty() && line.front() == '[') {
            if (inSection)
                break;
            const std::string_view name = Trim(line.substr(1, line.find(']') - 1));
            if (SameName(name, section)) {
                inSection = true;
                at.HasSection = true;
                at.InsertAt = next;
                at.InsertAfterUnterminated = !terminated;
            }
        } else if (inSection && !line.empty()) {
            at.InsertAt = next;
            at.InsertAfterUnterminated = !terminated;
            const std::size_t equals = content.find('=');
            if (!at.HasKey && equals != std::string_view::npos &&
                SameName(Trim(content.substr(0, equals)), key)) {
                const std::size_t valueStart = pos + equals + 1;
                const std::string_view value = Trim(content.substr(equals + 1));
                at.HasKey = true;
                at.ValueBegin =
                    value.empty() ? valueStart : static_cast<std::size_t>(value.data() - text.data());
                at.ValueEnd = at.ValueBegin + value.size();
                at.AfterEquals = valueStart;
                at.LineEnd = contentEnd;
            }
        }
        pos = next;
    }
    return at;
}

// The line end new lines take: the file's own (that of its first line), LF for a new file.
std::string_view LineEndOf(const std::string& text) {
    const std::size_t newline = text.find('\n');
    if (newline != std::string::npos && newline > 0 && text[newline - 1] == '\r')
        return "\r\n";
    return "\n";
}

// Names and values that would not read back as written: a line end would split the line, "=" in a
// key would move the value's start, "]" in a section would end its name early, and a key starting
// with "[" would read as a section.
bool Writable(std::string_view section, std::string_view key, std::string_view value) {
    auto hasLineEnd = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    if (hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value))
        return false;
    if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos)
        return false;
    return key.empty() || key.front() != '[';
}

// Whether the last line of a text that ends with a line end holds only blanks.
bool LastLineIsBlank(const std::string& text) {
    std::size_t end = text.size() - 1; // its "\n"
    if (end > 0 && text[end - 1] == '\r')
        --end;
    const std::size_t previous = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
    const std::size_t begin = previous == std::string::npos ? 0 : previous + 1;
    return Trim(std::string_view(text).substr(begin, end - begin)).empty();
}

// Ends a text's unterminated last line. A CR already there is the first half of its line end: the
// reader took it for one, and it must not turn into part of the value.
void EndLastLine(std::string& text, std::string_view eol) {
    if (text.back() == '\r')
        text += '\n';
    else
        text.append(eol);
}

std::string Updated(const std::string& text, std::string_view section, std::string_view key,
                    std::string_view value) {
    const Location at = Locate(text, section, key);
    const std::string_view eol = LineEndOf(text);
    std::string result;
    if (at.HasKey) {
        // The key keeps its own spelling and the blanks after "=", unless the value brings blanks of
        // its own: writing the same value twice must give the same line.
        const std::size_t replaceFrom =
            !value.empty() && IsBlank(value.front()) ? at.AfterEquals : at.ValueBegin;
        result.reserve(text.size() + value.size());
        result.append(text, 0, replaceFrom);
        result.append(value);
        result.append(text, at.LineEnd);
        return result;
    }
    std::string line;
    line.append(key).append("=").append(value).append(eol);
    if (at.HasSection) {
        result.append(text, 0, at.InsertAt);
        if (at.InsertAfterUnterminated)
            EndLastLine(result, eol);
        result.append(line);
        result.append(text, at.InsertAt);
        return result;
    }
    // A new section goes at the end, after a blank line when the file ends with text.
    result = text;
    const std::size_t bom = text.compare(0, Bom.size(), Bom) == 0 ? Bom.size() : 0;
    if (result.size() > bom) {
        if (result.back() != '\n')
            EndLastLine(result, eol);
        if (!LastLineIsBlank(result))
            result.append(eol);
    }
    result.append("[").append(section).append("]").append(eol).append(line);
    return result;
}

} // namespace

unsigned GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer,
                                  unsigned size, const char* fileName) {
    if (!buffer || size == 0)
        return 0;
    std::string_view value = Trim(def ? def : "");
    std::string text;
    if (section && key && fileName && ReadWholeFile(fileName, text)) {
        const Location at = Locate(text, Trim(section), Trim(key));
        if (at.HasKey)
            value = std::string_view(text).substr(at.ValueBegin, at.ValueEnd - at.ValueBegin);
    }
    const std::size_t length = std::min({value.size(), MaxValueLength, static_cast<std::size_t>(size - 1)});
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return static_cast<unsigned>(length);
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
    if (!section || !key || !value || !fileName || !*fileName)
        return false;
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    if (!Writable(sectionName, keyName, value))
        return false;

    std::string text;
    struct stat old {};
    const bool exists = ::stat(fileName, &old) == 0;
    if (exists) {
        // Refuse what cannot be rewritten as a file, and a file its owner has made read-only, even
        // where its folder would take a replacement.
        if (!IsWritableFile(fileName) || !ReadWholeFile(fileName, text))
            return false;
    } else if (errno != ENOENT) {
        return false;
    }

    const std::string updated = Updated(text, sectionName, keyName, value);
    if (exists && updated == text)
        return true;
    return WriteWholeFile(fileName, updated);
}
