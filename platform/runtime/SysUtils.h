#pragma once
// Small text utilities every layer compares names with.

#include <string>
#include <string_view>
#include <vector>

// Equal but for the case of ASCII letters; texts of different lengths (a NUL inside included) differ.
bool SameText(std::string_view a, std::string_view b);
// A name of the platform's language: a letter or "_", then letters, digits and "_" (ASCII only).
bool IsValidIdent(std::string_view text);
// The comma-separated names of a list such as "mtNone, mtMarks", each without its blanks.
std::vector<std::string> SplitNames(std::string_view list);
