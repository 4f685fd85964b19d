#pragma once

#include "Faces/Win32/TWin32WinControl.h"

// The viewer's text view: a multi-line edit control showing code page 437
// text in the font "Terminal" (6x8, so 80 columns fit the designed width)
// where the system has it; elsewhere in a fixed font of the same cell.
class TWin32TextView : public TWin32WinControl<TTextViewFace> {
public:
    explicit TWin32TextView(HWND Parent);

    void SetFont(const TFont& Font) override;
    void Clear() override;
    void AddLines(const std::vector<std::string>& Lines) override;
};

// The text view's font: "Terminal" when the system has that face, else a
// fixed-pitch font of the same cell.
HFONT TextViewFont();
