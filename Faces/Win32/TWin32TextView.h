#pragma once

#include "Faces/Win32/TWin32WinControl.h"

#include <string>
#include <string_view>

// The viewer's text view: a multi-line edit control showing code page 437
// text in the font "Terminal" (6x8, so 80 columns fit the designed width)
// where the system has it; elsewhere in our own code page 437 font made from
// Terminus (6x12, OemFont.h), whose blocks and box lines touch as well.
class TWin32TextView : public TWin32WinControl<TTextViewFace> {
public:
    explicit TWin32TextView(HWND Parent);

    void SetFont(const TFont& Font) override;
    void Clear() override;
    void AddLines(const std::vector<std::string>& Lines) override;
};

// The text view's font: "Terminal" when the system has that face, else our
// code page 437 font, else (the font not loaded) a fixed-pitch font of the
// same width.
HFONT TextViewFont();

// Bytes as the text the view gives its edit control: each byte as the wide
// character its font draws with that byte's code page 437 glyph.
std::wstring TextViewText(std::string_view Bytes);
