#pragma once
// Whole files: read at once, and written so that a reader never sees half a file.

#include <string>

// The whole file, or false when it cannot be read (missing, a folder, no permission).
bool ReadWholeFile(const std::string& fileName, std::string& text);

// A regular file (through any symbolic links) that may be written.
bool IsWritableFile(const std::string& fileName);

// Replaces the file with text, or creates it: a temporary file beside it, renamed over it once
// complete and on disk, keeping the old file's permissions; where the folder takes no new file but the
// file itself is writable, the file is rewritten in place. A symbolic link is written through. Only
// regular files are written. Returns false when the write is refused or fails (errno tells why).
bool WriteWholeFile(const std::string& fileName, const std::string& text);
