/*
 * Maps single bytes of code page 437 and of Windows-1252 to Unicode through lookup tables, and
 * converts whole byte strings with these mappings. OemToUnicode splits the byte range into four
 * parts: the pictures below 0x20, the single picture at 0x7F, plain ASCII, and a table for 0x80 to
 * 0xFF. AnsiToUnicode needs a table only for 0x80 to 0x9F and returns every other byte as the same
 * code point. OemToUtf16 and AnsiToUtf8 run each byte through these, so no byte is skipped and
 * none makes the conversion fail.
 */
#include "Platform/CodePage.h"

#include "Platform/Utf8.h"

#include <array>

namespace {

// Indexed by the byte itself for 0x00 to 0x1F; entry 0 is a space and entry 9 a tab.
constexpr std::array<char16_t, 32> OemControls = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\t',     u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

// Indexed by the byte minus 0x80, so 0x80 is entry 0 and 0xFF is entry 127.
constexpr std::array<char16_t, 128> OemHigh = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0'};

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
constexpr std::array<char16_t, 32> AnsiC1 = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

// Each converter yields one UTF-16 unit, so the result is sized to the input once and filled in
// place.
template <char16_t (*Convert)(unsigned char)> std::u16string Map(std::string_view Bytes) {
    std::u16string Text(Bytes.size(), u'\0');
    for (size_t I = 0; I < Bytes.size(); ++I)
        Text[I] = Convert(static_cast<unsigned char>(Bytes[I]));
    return Text;
}

} // namespace

char16_t OemToUnicode(unsigned char Byte) {
    if (Byte < 0x20)
        return OemControls[Byte];
    if (Byte == 0x7F)
        return u'\u2302';
    if (Byte < 0x80)
        return Byte;
    // Byte is 0x80 to 0xFF here, so the index is 0 to 127; for example, 0xB0 reads entry 48.
    return OemHigh[Byte - 0x80];
}

std::u16string OemToUtf16(std::string_view Bytes) {
    return Map<OemToUnicode>(Bytes);
}

char16_t AnsiToUnicode(unsigned char Byte) {
    if (Byte >= 0x80 && Byte < 0xA0)
        return AnsiC1[Byte - 0x80];
    return Byte;
}

std::string AnsiToUtf8(std::string_view Bytes) {
    std::string Text;
    Text.reserve(Bytes.size());
    // A byte from 0x80 up can take several UTF-8 bytes (0x80 gives U+20AC, three bytes), so the
    // reserve above is only a lower bound.
    for (char Byte : Bytes)
        AppendUtf8(Text, AnsiToUnicode(static_cast<unsigned char>(Byte)));
    return Text;
}
