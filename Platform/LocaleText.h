#pragma once

#include <string>

// Compares two texts (UTF-8, invalid bytes kept as they are) without regard to
// letter case, in the collation order of the user's locale: negative, zero or
// positive as A sorts before, equal to or after B.
int CompareTextIgnoreCase(const std::string& A, const std::string& B);

// The text with every letter turned to lower case under the user's locale.
std::string LowerCase(const std::string& Text);
