#pragma once
// Profile files: "[section]" lines followed by "key=value" lines. Section and key names match without
// regard to case; blanks around names and values do not count. Every line the functions do not
// change is kept as it was, and the file keeps its line ends.

#include <cstddef>
#include <string>

// Copies the value (or def when the key or the file is missing) into buffer, at most size - 1
// characters and a terminating NUL; returns the number of characters copied. A value read is at most
// 2047 characters.
unsigned GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer,
                                  unsigned size, const char* fileName);

// Replaces the key's value in place, or adds the key at the end of its section, creating the section
// and the file as needed. The file is replaced whole and at once (a temporary file renamed over it),
// or written in place where the folder takes no new file. Returns false when the write is refused.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);
