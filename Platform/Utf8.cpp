/*
 * Decodes and encodes single UTF-8 sequences; DecodeUtf8 reports malformed input by returning 0,
 * and AppendUtf8 relies on its caller to pass a valid code point.
 */
#include "Platform/Utf8.h"

size_t DecodeUtf8(const std::string& Bytes, size_t Index, char32_t& Code) {
    auto Byte = [&](size_t I) { return static_cast<unsigned char>(Bytes[I]); };
    const unsigned char Lead = Byte(Index);
    if (Lead < 0x80) {
        Code = Lead;
        return 1;
    }
    // The lead byte's high bits give the length: 110xxxxx gives 2, 1110xxxx gives 3, 11110xxx
    // gives 4; a continuation byte or 0xF8 and above gives 0.
    const size_t Length = (Lead >> 5) == 6 ? 2 : (Lead >> 4) == 14 ? 3 : (Lead >> 3) == 30 ? 4 : 0;
    if (Length == 0 || Index + Length > Bytes.size())
        return 0;
    // For length 2, 0x7F >> 2 is 0x1F, which keeps the five payload bits of the lead byte.
    char32_t Value = Lead & (0x7F >> Length);
    for (size_t K = 1; K < Length; ++K) {
        if ((Byte(Index + K) & 0xC0) != 0x80)
            return 0;
        Value = (Value << 6) | (Byte(Index + K) & 0x3F);
    }
    // Indexed by length: a value below the smallest one that needs that many bytes is an overlong
    // form, e.g. C0 80 decoding to 0.
    static constexpr char32_t Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (Value < Minimum[Length] || Value > 0x10FFFF || (Value >= 0xD800 && Value < 0xE000))
        return 0;
    Code = Value;
    return Length;
}

void AppendUtf8(std::string& Text, char32_t Code) {
    if (Code < 0x80) {
        Text += char(Code);
    } else if (Code < 0x800) {
        Text += char(0xC0 | (Code >> 6));
        Text += char(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Text += char(0xE0 | (Code >> 12));
        Text += char(0x80 | ((Code >> 6) & 0x3F));
        Text += char(0x80 | (Code & 0x3F));
    } else {
        Text += char(0xF0 | (Code >> 18));
        Text += char(0x80 | ((Code >> 12) & 0x3F));
        Text += char(0x80 | ((Code >> 6) & 0x3F));
        Text += char(0x80 | (Code & 0x3F));
    }
}
