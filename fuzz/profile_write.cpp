// The writer over any file and any names and values: a write is refused exactly for what would not
// read back, a refused write changes nothing, an accepted one reads back (without one pair of quotes),
// leaves other keys and the byte-order mark alone, and writing the same again changes no byte.
//
// Input: three bytes giving the lengths of the section, the key and the value, those texts, and then
// the file's bytes.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "Scratch.h"
#include "platform/runtime/Profile.h"

namespace {

std::string Trim(std::string s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    return s;
}

// A value in one pair of matching quotes reads without them.
std::string Unquoted(std::string s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Read(const ScratchFile& scratch, const std::string& section, const std::string& key) {
    char buffer[4096];
    const unsigned length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "\x01missing", buffer,
                                                     sizeof buffer, scratch.Path().c_str());
    return std::string(buffer, length);
}

bool Refused(const std::string& section, const std::string& key, const std::string& value) {
    const auto lineEnd = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    return lineEnd(section) || lineEnd(key) || lineEnd(value) || section.find(']') != std::string::npos ||
           key.find('=') != std::string::npos || Trim(key).starts_with('[');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile scratch;
    if (size < 3)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 3;
    auto take = [&](std::size_t length) {
        length = std::min(length % 24, input.size() - at);
        std::string text(input.substr(at, length));
        at += length;
        return std::string(text.c_str()); // as the C strings the functions take
    };
    const std::string section = take(data[0]);
    const std::string key = take(data[1]);
    const std::string value = take(data[2]);
    const std::string before(input.substr(at));
    scratch.Put(before);

    struct Probe {
        std::string Section, Key, Value;
    };
    Probe probes[] = {
        {"Config", "Top", ""}, {"Other", "Top", ""}, {section, "Probe", ""}, {"Config", key, ""}};
    for (Probe& p : probes)
        p.Value = Read(scratch, p.Section, p.Key);

    const bool written =
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), scratch.Path().c_str());
    FUZZ_CHECK(written == !Refused(section, key, value));
    const std::string after = scratch.Get();
    if (!written) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    FUZZ_CHECK(Read(scratch, section, key) == Unquoted(Trim(value)).substr(0, 2047));
    for (const Probe& p : probes) {
        const bool same =
            Lower(Trim(p.Section)) == Lower(Trim(section)) && Lower(Trim(p.Key)) == Lower(Trim(key));
        if (!same)
            FUZZ_CHECK(Read(scratch, p.Section, p.Key) == p.Value);
    }
    FUZZ_CHECK(std::string_view(before).starts_with("\xEF\xBB\xBF") ==
               std::string_view(after).starts_with("\xEF\xBB\xBF"));

    FUZZ_CHECK(
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), scratch.Path().c_str()));
    FUZZ_CHECK(scratch.Get() == after);
    return 0;
}
