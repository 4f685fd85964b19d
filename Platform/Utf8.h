#pragma once

#include <cstddef>
#include <string>

// Decodes the UTF-8 sequence that starts at Bytes[Index]: its length in bytes,
// with its code point in Code, or 0 when the bytes there are not valid UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
size_t DecodeUtf8(const std::string& Bytes, size_t Index, char32_t& Code);

// Appends the UTF-8 form of Code (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& Text, char32_t Code);
