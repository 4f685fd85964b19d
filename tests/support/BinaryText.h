#pragma once

#include <string>
#include <vector>

// 2,000 lines of random bytes (NUL and line feeds among them, never CR or
// Ctrl-Z), of 0 to 96 bytes each, but one of a megabyte: what a viewer of
// text files must show whole. The file's bytes are each line followed by
// CR LF.
std::vector<std::string> BinaryTextLines();
std::string JoinWithCrLf(const std::vector<std::string>& Lines);
