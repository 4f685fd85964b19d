#pragma once

#include <string>

// A file name or path (bytes, meant as UTF-8) as UTF-8 text to show: valid
// UTF-8 as its characters, every byte that is not part of valid UTF-8 as
// "\xNN", so no two different names look alike by decoding damage.
std::string FileNameToDisplay(const std::string& Name);
