#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The text view's code page 437 bitmap font, made from Terminus at build time
// (make_oem_font.py): 256 characters of 6 x 12 pixels in byte order, OEM
// character set, and the same enlarged 2 and 3 times by whole pixels. It is
// carried in the program's resources for systems without "Terminal" (Wine
// has none).

// The font's face name.
const wchar_t* OemFontFace();

// Adds the font and its enlargements from the program's resources to the
// fonts of this process only, on the first call; true when the font was added.
bool LoadOemFont();

// Turns bytes into the wide characters that a font of the OEM character set
// draws with the glyphs of those bytes. The system converts a wide character
// into a byte of the font's code page to find its glyph (for the A functions
// it converts the other way with the same code page), and that code page is
// not always the OEM one: Wine takes Windows-1252 for such a font. So the
// map is made from the code page the system reports for the font.
class TOemGlyphMap {
public:
    explicit TOemGlyphMap(HFONT Font);

    // The code page the system converts text in for the font.
    UINT CodePage() const { return FCodePage; }
    // Byte 0 gives a space: the edit control ends its text at a null.
    std::wstring Text(std::string_view Bytes) const;

private:
    UINT FCodePage;
    wchar_t FChars[256];
};
