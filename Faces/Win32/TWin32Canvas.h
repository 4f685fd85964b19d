#pragma once

#include "Controls/TCanvas.h"
#include "Faces/Win32/Dpi.h"

#include <windows.h>

// The designed fonts as GDI fonts at a window's dots per inch, made once
// each and kept for the program's life. TDesignFont::None gives the face's
// font for controls.
HFONT DesignFont(const TFont& Font, UINT Dpi = DesignDpi);
COLORREF ColorRefOf(TColor Color);

// A canvas over a device context: the window's while it paints, or a memory
// context that only measures. It takes design pixels and draws them at Dpi.
class TWin32Canvas : public TCanvas {
public:
    explicit TWin32Canvas(HDC Context, UINT Dpi = DesignDpi) : FContext(Context), FDpi(Dpi) {}
    void SetDpi(UINT Dpi) { FDpi = Dpi; }

    void Draw(int X, int Y, TPicture Picture) override;
    void TextRect(const TRect& Box, const std::string& Text, const TFont& Font,
                  TTextAlign Align) override;
    int TextWidth(const std::string& Text, const TFont& Font) override;
    int TextHeight(const TFont& Font) override;
    void FocusRect(const TRect& Box) override;

private:
    HDC FContext;
    UINT FDpi;
};
