#pragma once

#include "Controls/TCanvas.h"

#include <windows.h>

// The designed fonts as GDI fonts, made once each and kept for the
// program's life. TDesignFont::None gives the face's font for controls.
HFONT DesignFont(const TFont& Font);
COLORREF ColorRefOf(TColor Color);

// A canvas over a device context: the window's while it paints, or a memory
// context that only measures.
class TWin32Canvas : public TCanvas {
public:
    explicit TWin32Canvas(HDC Context) : FContext(Context) {}

    void Draw(int X, int Y, TPicture Picture) override;
    void TextRect(const TRect& Box, const std::string& Text, const TFont& Font,
                  TTextAlign Align) override;
    int TextWidth(const std::string& Text, const TFont& Font) override;
    int TextHeight(const TFont& Font) override;
    void FocusRect(const TRect& Box) override;

private:
    HDC FContext;
};
