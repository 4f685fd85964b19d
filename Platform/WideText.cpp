#include "Platform/WideText.h"

#include "Platform/Utf8.h"

namespace {

constexpr wchar_t RawByteBase = 0xDC00;
constexpr bool Utf16 = sizeof(wchar_t) == 2;

bool IsSurrogate(char32_t Code) {
    return Code >= 0xD800 && Code < 0xE000;
}

} // namespace

std::wstring Widen(const std::string& Text) {
    std::wstring Wide;
    Wide.reserve(Text.size());
    for (size_t I = 0; I < Text.size();) {
        char32_t Code;
        const size_t Length = DecodeUtf8(Text, I, Code);
        if (Length == 0) {
            // Bytes below 0x80 always decode, so only 0x80..0xFF reach here: 0xFF gives U+DCFF,
            // and one byte is consumed so decoding resumes at the next.
            Wide.push_back(wchar_t(RawByteBase + static_cast<unsigned char>(Text[I])));
            ++I;
            continue;
        }
        I += Length;
        if (Utf16 && Code >= 0x10000) {
            // Example: U+1F600 minus 0x10000 is 0xF600; the high unit is 0xD800 + 0x3D = 0xD83D
            // and the low one 0xDC00 + 0x200 = 0xDE00.
            Code -= 0x10000;
            Wide.push_back(wchar_t(0xD800 + (Code >> 10)));
            Wide.push_back(wchar_t(0xDC00 + (Code & 0x3FF)));
        } else {
            Wide.push_back(wchar_t(Code));
        }
    }
    return Wide;
}

std::string Narrow(const std::wstring& Wide) {
    std::string Text;
    Text.reserve(Wide.size());
    for (size_t I = 0; I < Wide.size(); ++I) {
        const char32_t Unit = Utf16 ? static_cast<char16_t>(Wide[I]) : char32_t(Wide[I]);
        const char32_t Next = Utf16 && I + 1 < Wide.size() ? static_cast<char16_t>(Wide[I + 1]) : 0;
        // Pairs are tested first, so a low surrogate in U+DC80..U+DCFF that follows a high one
        // joins the pair instead of being read as a raw byte; with 32-bit wchar_t, Next is 0 and
        // this branch never applies.
        if (Utf16 && Unit >= 0xD800 && Unit < 0xDC00 && Next >= 0xDC00 && Next < 0xE000) {
            AppendUtf8(Text, 0x10000 + ((Unit - 0xD800) << 10) + (Next - 0xDC00));
            ++I;
        } else if (IsRawByte(wchar_t(Unit))) {
            Text.push_back(static_cast<char>(Unit - RawByteBase));
        } else if (IsSurrogate(Unit)) {
            // AppendUtf8 takes no surrogate: the three bytes are written here.
            Text.push_back(static_cast<char>(0xE0 | (Unit >> 12)));
            Text.push_back(static_cast<char>(0x80 | ((Unit >> 6) & 0x3F)));
            Text.push_back(static_cast<char>(0x80 | (Unit & 0x3F)));
        } else {
            AppendUtf8(Text, Unit);
        }
    }
    return Text;
}
