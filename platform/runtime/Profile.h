#pragma once
// Profile files: "[section]" lines followed by "key=value" lines. Section and key names match without
// regard to case; blanks around names and values do not count, and a value in one pair of matching
// double or single quotes is read without them. A line ends at LF, CRLF or a lone CR. Every line the
// functions do not change is kept as it was, and the file keeps its line ends.
//
// Only a regular file (or a symbolic link to one) is read or written: anything else in its place reads
// as a missing file and refuses every write.

#include <cstddef>
#include <string>
#include <sys/stat.h>

// Copies the value (or def when the key or the file is missing) into buffer, at most size - 1
// characters and a terminating NUL; returns the number of characters copied. A value read is at most
// 2047 characters.
unsigned GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer,
                                  unsigned size, const char* fileName);

// Replaces the key's value in place, or adds the key at the end of its section, creating the section
// and the file as needed. Returns false when the write is refused. The file is replaced as a
// ProfileEdit of this one write replaces it.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);

// Several writes to one profile file made as one replacement of it. Each Write changes the text as
// WritePrivateProfileStringA would have changed the file, and Commit writes the result once, so the file
// ends byte for byte as the single writes would have left it, but a kill at any moment leaves either
// the whole old file or the whole new one.
//
// The file is read at the first Write. Commit writes a temporary file beside it and renames it over
// the old one, keeping the old file's permissions; a symbolic link stays and its target is replaced.
// A temporary file that a killed save left behind is removed by the next Commit. Only where the folder
// takes no new file but the file itself is writable is the file rewritten in place.
class ProfileEdit {
public:
    explicit ProfileEdit(std::string fileName);

    // False, and the text unchanged, when the write is refused: a section, key or value that would not
    // read back as written, or a file that cannot be rewritten (not a regular file, not writable).
    bool Write(const char* section, const char* key, const char* value);
    // Writes the text if any Write changed it; false when the system refuses, and then the file is as
    // it was. Also false after a Write that found the file unwritable.
    bool Commit();

private:
    bool Load();

    enum class State { Unread, Loaded, Unwritable };
    std::string FFileName;
    State FState = State::Unread;
    std::string FPath; // the file itself, every link followed
    bool FExists = false;
    struct stat FOld {};
    std::string FOriginal;
    std::string FText;
};
