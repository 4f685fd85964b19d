// Text by the C library's locale, which the program takes from the user's
// variables at start-up; its wide characters hold any code point.
#include "Platform/LocaleText.h"

#include "Platform/Utf8.h"

#include <cwchar>
#include <cwctype>

namespace {

// Bytes that are not valid UTF-8 are kept as code points U+DC80..U+DCFF, so a
// name that is not valid text still compares and lower-cases without loss.
constexpr wchar_t RawByteBase = 0xDC00;

std::wstring Decode(const std::string& Text) {
    std::wstring Wide;
    Wide.reserve(Text.size());
    for (size_t I = 0; I < Text.size();) {
        char32_t Code;
        const size_t Length = DecodeUtf8(Text, I, Code);
        if (Length == 0) {
            Wide.push_back(RawByteBase + static_cast<unsigned char>(Text[I]));
            ++I;
            continue;
        }
        Wide.push_back(static_cast<wchar_t>(Code));
        I += Length;
    }
    return Wide;
}

std::string Encode(const std::wstring& Wide) {
    std::string Text;
    Text.reserve(Wide.size());
    for (wchar_t W : Wide) {
        auto Code = static_cast<char32_t>(W);
        if (Code >= RawByteBase + 0x80 && Code <= RawByteBase + 0xFF) {
            Text.push_back(static_cast<char>(Code - RawByteBase));
        } else if (Code < 0x80) {
            Text.push_back(static_cast<char>(Code));
        } else if (Code < 0x800) {
            Text.push_back(static_cast<char>(0xC0 | (Code >> 6)));
            Text.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
        } else if (Code < 0x10000) {
            Text.push_back(static_cast<char>(0xE0 | (Code >> 12)));
            Text.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
            Text.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
        } else {
            Text.push_back(static_cast<char>(0xF0 | (Code >> 18)));
            Text.push_back(static_cast<char>(0x80 | ((Code >> 12) & 0x3F)));
            Text.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
            Text.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
        }
    }
    return Text;
}

std::wstring Fold(const std::string& Text) {
    std::wstring Wide = Decode(Text);
    for (wchar_t& W : Wide)
        if (W < RawByteBase || W > RawByteBase + 0xFF)
            W = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(W)));
    return Wide;
}

} // namespace

int CompareTextIgnoreCase(const std::string& A, const std::string& B) {
    std::wstring FoldedA = Fold(A);
    std::wstring FoldedB = Fold(B);
    if (FoldedA == FoldedB)
        return 0;
    int Order = std::wcscoll(FoldedA.c_str(), FoldedB.c_str());
    if (Order != 0)
        return Order;
    return FoldedA < FoldedB ? -1 : 1;
}

std::string LowerCase(const std::string& Text) {
    return Encode(Fold(Text));
}
