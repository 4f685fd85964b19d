/*
 * Checks the code page conversions: single OEM bytes against expected glyphs, every non-NUL byte
 * for a unique printable result, ANSI text through AnsiToUtf8, and a whole OEM string through
 * OemToUtf16.
 */
#include "Platform/CodePage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CodePage, OemBytesGiveTheirDosGlyphs) {
    const struct {
        unsigned char Byte;
        char16_t Glyph;
    } Cases[] = {
        {0x00, u' '},      {0x01, u'\u263A'}, {0x09, u'\t'},     {0x0A, u'\u25D9'},
        {0x0D, u'\u266A'}, {0x1A, u'\u2192'}, {0x1F, u'\u25BC'}, {0x41, u'A'},
        {0x7F, u'\u2302'}, {0x80, u'\u00C7'}, {0x9E, u'\u20A7'}, {0xB0, u'\u2591'},
        {0xB3, u'\u2502'}, {0xC9, u'\u2554'}, {0xCD, u'\u2550'}, {0xDB, u'\u2588'},
        {0xDC, u'\u2584'}, {0xDF, u'\u2580'}, {0xE1, u'\u00DF'}, {0xEF, u'\u2229'},
        {0xFE, u'\u25A0'}, {0xFF, u'\u00A0'},
    };
    // The byte is printed as an int because streaming an unsigned char would print the raw
    // character.
    for (const auto& Case : Cases)
        EXPECT_EQ(OemToUnicode(Case.Byte), Case.Glyph) << "byte " << int(Case.Byte);
}

// Every byte but NUL (a blank like the space) has a glyph of its own; a
// shifted or repeated table row would break this.
TEST(CodePage, OemGlyphsAreDistinctAndNeverControls) {
    std::set<char16_t> Seen;
    for (int Byte = 1; Byte < 256; ++Byte) {
        char16_t Glyph = OemToUnicode(static_cast<unsigned char>(Byte));
        EXPECT_TRUE(Seen.insert(Glyph).second) << "byte " << Byte;
        // Tab is exempt because the first test expects byte 0x09 to stay '\t'.
        if (Byte != '\t') {
            EXPECT_FALSE(Glyph < 0x20 || (Glyph >= 0x7F && Glyph < 0xA0)) << "byte " << Byte;
        }
    }
}

TEST(CodePage, AnsiIsWindows1252) {
    EXPECT_EQ(AnsiToUtf8("Caf\xe9 \x80 \x93q\x94 \x81\x9f\xff"),
              "Caf\u00E9 \u20AC \u201Cq\u201D \u0081\u0178\u00FF");
}

TEST(CodePage, ConvertsEveryByteOfAText) {
    // The length constructor keeps the embedded NUL, which a plain literal would end the string
    // at; that NUL must come out as a blank.
    EXPECT_EQ(OemToUtf16(std::string("\xc9\xcd\xbb\0\x0a", 5)), u"\u2554\u2550\u2557 \u25D9");
}

} // namespace
