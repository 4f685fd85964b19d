#pragma once

#include <string>

// Text between the platform's interface (UTF-8) and the system's wide
// characters: UTF-16 where wchar_t has 16 bits (Windows), code points where
// it has 32. A byte that is not valid UTF-8 becomes U+DC80..U+DCFF and back,
// so a name that is not valid text survives the way there and back; a lone
// surrogate becomes its three-byte form.
std::wstring Widen(const std::string& Text);
std::string Narrow(const std::wstring& Wide);

// The code points U+DC80..U+DCFF that stand for the bytes 0x80..0xFF that are
// not valid UTF-8.
inline bool IsRawByte(wchar_t W) {
    return W >= 0xDC80 && W <= 0xDCFF;
}
