/*
 * Compares and lower-cases UTF-8 text under the user's locale by decoding it to wide characters
 * and folding case with towlower. It then either collates the results with wcscoll or encodes them
 * back to UTF-8. Bytes that are not valid UTF-8 travel as U+DC80..U+DCFF, which Fold leaves alone
 * and Encode turns back into the same byte.
 */
#include "Platform/LocaleText.h"

#include <cwchar>
#include <cwctype>

namespace {

// Bytes that are not valid UTF-8 are kept as code points U+DC80..U+DCFF, so a
// name that is not valid text still compares and lower-cases without loss.
constexpr wchar_t RawByteBase = 0xDC00;

std::wstring Decode(const std::string& Text) {
    std::wstring Wide;
    Wide.reserve(Text.size());
    const auto* Bytes = reinterpret_cast<const unsigned char*>(Text.data());
    size_t Size = Text.size();
    for (size_t I = 0; I < Size;) {
        unsigned char Lead = Bytes[I];
        // The lead byte gives the length: 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives 4.
        // A stray continuation byte or a lead from 0xF8 up gives 0, which marks it invalid.
        int Length = Lead < 0x80 ? 1 : (Lead >> 5) == 6 ? 2 : (Lead >> 4) == 14 ? 3 : (Lead >> 3) == 30 ? 4 : 0;
        char32_t Code = Length == 1 ? Lead : Length == 2 ? Lead & 0x1F : Length == 3 ? Lead & 0x0F : Lead & 0x07;
        bool Valid = Length > 0 && I + Length <= Size;
        for (int K = 1; Valid && K < Length; ++K) {
            if ((Bytes[I + K] & 0xC0) != 0x80)
                Valid = false;
            else
                Code = (Code << 6) | (Bytes[I + K] & 0x3F);
        }
        // Rejects overlong forms, values past U+10FFFF and surrogates. For example, C0 80 builds
        // 0, which is below the two-byte minimum 0x80, so each of its bytes becomes a raw-byte
        // code.
        static constexpr char32_t Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (Valid && (Code < Minimum[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code < 0xE000)))
            Valid = false;
        if (!Valid) {
            // Only the lead byte is consumed, so the following byte gets its own try; the lead is
            // 0x80 or more here, giving U+DC80..U+DCFF.
            Wide.push_back(RawByteBase + Lead);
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
        // Tested before the ranges below, so a raw-byte code becomes its one original byte rather
        // than a three-byte form of U+DCxx.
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
    // wcscoll may rank different folded texts as equal, so wide-string order then breaks the tie;
    // only identical folds return 0.
    int Order = std::wcscoll(FoldedA.c_str(), FoldedB.c_str());
    if (Order != 0)
        return Order;
    return FoldedA < FoldedB ? -1 : 1;
}

std::string LowerCase(const std::string& Text) { return Encode(Fold(Text)); }
