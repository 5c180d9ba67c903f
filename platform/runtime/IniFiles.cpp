/*
 * Stores typed settings as text in a profile file. The typed reads go through ReadString, which
 * reads the file anew on each call, and fall back to the caller's default when the text does not
 * parse. The typed writes go through WriteString, which either changes the file at once or, while
 * FUpdate holds a ProfileEdit, adds to that edit. EndUpdate commits the edit, and a refused write
 * commits and ends it early.
 */
#include "platform/runtime/IniFiles.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Profile.h"

namespace {

// The profile functions' limit on a value read, and the terminating NUL.
constexpr unsigned BufferSize = 2048;

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decimal with an optional sign, or hexadecimal after "0x"/"0X" as the 32 bits of the value (so
// "0xFFFFFFFF" is -1); out of range or any other character gives false.
bool TryStrToInt(const std::string& text, int& result) {
    // A bare "0x" falls through to the decimal loop, which refuses the "x"; so does "-0x10", as
    // the sign comes first. Eight digits at most keep the shifts below within 32 bits.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (text.size() > 2 + 8)
            return false;
        std::uint32_t value = 0;
        for (std::size_t i = 2; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                return false;
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        result = static_cast<std::int32_t>(value);
        return true;
    }
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    // An empty text or a lone sign is no number.
    if (i == text.size())
        return false;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
        // Checked at each digit, so a text of any length cannot overflow the 64 bits. 2147483648
        // passes here because "-2147483648" is valid; without the minus sign the check after the
        // loop refuses it.
        if (value > std::int64_t{INT32_MAX} + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX)
        return false;
    result = static_cast<int>(value);
    return true;
}

} // namespace

TIniFile::TIniFile(const std::string& fileName) : FFileName(fileName) {}

// Defined here because deleting FUpdate needs the full ProfileEdit, which the header only
// declares.
TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& def) const {
    char buffer[BufferSize];
    // The length leaves out the NUL and is at most 2047, so a longer value comes back cut. def
    // takes the same way and loses the blanks at its ends.
    const unsigned length = GetPrivateProfileStringA(section.c_str(), ident.c_str(), def.c_str(), buffer,
                                                     BufferSize, FFileName.c_str());
    return std::string(buffer, length);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& ident, int def) const {
    int value;
    // The empty default does not parse, so a missing key, an empty value and a malformed one all
    // end in def.
    return TryStrToInt(ReadString(section, ident, ""), value) ? value : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool def) const {
    // A text such as "true" is no integer and gives def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

TDateTime TIniFile::ReadDate(const std::string& section, const std::string& ident, TDateTime def) const {
    TDateTime value;
    const std::string text = ReadString(section, ident, "");
    return !text.empty() && TryStrToDate(text, value) ? value : def;
}

TDateTime TIniFile::ReadTime(const std::string& section, const std::string& ident, TDateTime def) const {
    TDateTime value;
    const std::string text = ReadString(section, ident, "");
    return !text.empty() && TryStrToTime(text, value) ? value : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    if (!FUpdate) {
        if (!WritePrivateProfileStringA(section.c_str(), ident.c_str(), value.c_str(), FFileName.c_str()))
            RaiseWriteError();
        return;
    }
    if (FUpdate->Write(section.c_str(), ident.c_str(), value.c_str()))
        return;
    // Moved out first, so the update is over before the exception leaves and a later EndUpdate
    // does nothing. The result of Commit is not needed, since the error is raised either way.
    const std::unique_ptr<ProfileEdit> update = std::move(FUpdate);
    update->Commit();
    RaiseWriteError();
}

void TIniFile::BeginUpdate() {
    // Updates do not nest: a second call keeps the open edit with its gathered writes, and the
    // first EndUpdate closes it.
    if (!FUpdate)
        FUpdate = std::make_unique<ProfileEdit>(FFileName);
}

void TIniFile::EndUpdate() {
    // FUpdate is empty before Commit runs, so after a failure later writes go straight to the file
    // again.
    const std::unique_ptr<ProfileEdit> update = std::move(FUpdate);
    if (update && !update->Commit())
        RaiseWriteError();
}

void TIniFile::RaiseWriteError() const {
    // The message names the file in full, wherever the program was started.
    std::error_code error;
    // The overload with an error code reports a failure there, so the caller still gets the
    // Exception below, with the name as given.
    std::string path = std::filesystem::absolute(FFileName, error).string();
    if (error)
        path = FFileName;
    throw Exception(Format("Unable to write to %s", path.c_str()));
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::WriteDate(const std::string& section, const std::string& ident, TDateTime value) {
    // ReadDate must be able to parse this text, or it would return its default instead.
    WriteString(section, ident, DateToStr(value));
}

void TIniFile::WriteTime(const std::string& section, const std::string& ident, TDateTime value) {
    WriteString(section, ident, TimeToStr(value));
}
