#pragma once

#include <string>
#include <string_view>

// The character that code page 437 (the DOS code page of text art) draws for
// Byte: box drawing, blocks and shades, and for the control bytes their
// pictures (0x01 U+263A, 0x0A U+25D9, 0x7F U+2302). Byte 0 is a blank; TAB stays
// a tab so that tabbed text keeps its columns.
char16_t OemToUnicode(unsigned char Byte);

// Bytes as code page 437 glyphs, one UTF-16 unit per byte.
std::u16string OemToUtf16(std::string_view Bytes);

// The character of Byte in Windows-1252; the five bytes that code page leaves
// unassigned map to the C1 controls of the same value, as Windows does.
char16_t AnsiToUnicode(unsigned char Byte);

// Bytes as Windows-1252 text in UTF-8.
std::string AnsiToUtf8(std::string_view Bytes);
