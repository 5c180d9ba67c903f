#pragma once
// Settings files: a TIniFile reads and writes keys of a profile file through the profile functions
// (Profile.h). Values are written and read in the text forms below.

#include <memory>
#include <string>

#include "platform/runtime/DateTime.h"

class ProfileEdit;

class TIniFile {
public:
    explicit TIniFile(const std::string& fileName);
    ~TIniFile();
    const std::string& FileName() const { return FFileName; }

    // The stored text, or def when the key is missing.
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& def) const;
    // Decimal, or hexadecimal after "0x"/"0X"; anything else gives def.
    int ReadInteger(const std::string& section, const std::string& ident, int def) const;
    // Read as an integer with def as 1 or 0; any value other than 0 is true.
    bool ReadBool(const std::string& section, const std::string& ident, bool def) const;
    // The short date format; a missing, empty or unreadable text gives def.
    TDateTime ReadDate(const std::string& section, const std::string& ident, TDateTime def) const;
    // Hours, then optional minutes and seconds, a marker before or after; unreadable gives def.
    TDateTime ReadTime(const std::string& section, const std::string& ident, TDateTime def) const;

    // Each write reaches the file at once, unless an update is open; a write the system refuses raises
    // Exception("Unable to write to <full path>").
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);
    void WriteDate(const std::string& section, const std::string& ident, TDateTime value);
    void WriteTime(const std::string& section, const std::string& ident, TDateTime value);

    // An update gathers the writes that follow into one replacement of the file, made by EndUpdate:
    // the file then holds byte for byte what the writes one by one would have left, but a kill at any
    // moment leaves the whole old file or the whole new one. A write refused during the update ends
    // it: the writes before it reach the file, then it raises as it would alone. An update never ended
    // changes nothing. Reads during an update see the file, not the gathered writes.
    void BeginUpdate();
    void EndUpdate();

private:
    std::string FFileName;
    std::unique_ptr<ProfileEdit> FUpdate;
    [[noreturn]] void RaiseWriteError() const;
};
