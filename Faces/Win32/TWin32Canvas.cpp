#include "Faces/Win32/TWin32Canvas.h"

#include "Controls/DesignMetrics.h"
#include "Faces/Win32/Pictures.h"
#include "Platform/WideText.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace {

using TFontKey = std::tuple<int, int, unsigned, UINT>;

HFONT MakeFont(int Pixels, const TFont& Font, const wchar_t* Face, int Weight) {
    return CreateFontW(-Pixels, 0, 0, 0, Weight, (Font.Style & fsItalic) != 0,
                       (Font.Style & fsUnderline) != 0, (Font.Style & fsStrikeOut) != 0,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, Face);
}

// The ink of a sample drawn black on white in the font: the sum of its
// pixels' darkness, which does not depend on where its glyphs stand.
long long InkOf(HDC Context, HFONT Font, int Pixels) {
    const int Width = Pixels * 12, Height = Pixels * 2;
    BITMAPINFO Info{};
    Info.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* Bits = nullptr;
    HBITMAP Bitmap = CreateDIBSection(Context, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!Bitmap)
        return 0;
    HGDIOBJ OldBitmap = SelectObject(Context, Bitmap);
    HGDIOBJ OldFont = SelectObject(Context, Font);
    PatBlt(Context, 0, 0, Width, Height, WHITENESS);
    SetTextColor(Context, RGB(0, 0, 0));
    SetBkMode(Context, TRANSPARENT);
    TextOutW(Context, 0, 0, L"Install noc", 11);
    GdiFlush();
    const auto* Pixel = static_cast<const DWORD*>(Bits);
    long long Ink = 0;
    for (int Index = 0; Index < Width * Height; ++Index)
        Ink += 0xFF - (Pixel[Index] & 0xFF);
    SelectObject(Context, OldFont);
    SelectObject(Context, OldBitmap);
    DeleteObject(Bitmap);
    return Ink;
}

// Whether the system gave a font the character height asked for (within a
// pixel) and, when asked, a bold weight drawn in glyphs of their own: from
// 16 pixels up Wine's Tahoma reports bold and draws its normal glyphs at the
// bold's advances, so the ink is the same to the pixel.
bool Given(HFONT Font, const wchar_t* Face, const TFont& Used, int Pixels, bool Enlarged) {
    HDC Context = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Context, Font);
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Context, &Metrics);
    SelectObject(Context, Old);
    const int Height = Metrics.tmHeight - Metrics.tmInternalLeading;
    // A bitmap face enlarged by the system is refused: under Wine its
    // glyphs stay at their size while their advances grow.
    const bool Raster = !(Metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE));
    bool Result = Height >= Pixels - 1 && Height <= Pixels + 1 && !(Raster && Enlarged);
    if (Result && (Used.Style & fsBold)) {
        HFONT Normal = MakeFont(Pixels, Used, Face, FW_NORMAL);
        const long long Ink = InkOf(Context, Font, Pixels);
        const long long NormalInk = InkOf(Context, Normal, Pixels);
        Result = Metrics.tmWeight >= FW_SEMIBOLD && std::llabs(Ink - NormalInk) * 100 > NormalInk;
        DeleteObject(Normal);
    }
    DeleteDC(Context);
    return Result;
}

} // namespace

// Bold where the design says bold: when the designed face comes back without
// it, the font is made again, at the same pixel size, in the first face of
// sans serif faces whose bold the system draws bold (Wine's Tahoma up to 15
// pixels; the others are common on Linux systems that Wine takes fonts from,
// and none is wider than the design's face, so captions keep their places).
HFONT DesignFont(const TFont& Font, UINT Dpi) {
    static std::map<TFontKey, HFONT> Fonts;
    // Controls without a designed font take the designed window font.
    const TFont Used = Font.Name == TDesignFont::None ? TFont{TDesignFont::Window} : Font;
    const TFontKey Key{int(Used.Name), Used.Size, Used.Style, Dpi};
    auto Found = Fonts.find(Key);
    if (Found != Fonts.end())
        return Found->second;
    // A face that comes back without the bold asked for, or at another size
    // (a bitmap face has a few sizes only: Wine's MS Sans Serif at 200%), is
    // replaced by the first of the others that gives both.
    const int Pixels = ToDevice(DesignFontPixels(Used), Dpi);
    const int Weight = (Used.Style & fsBold) ? FW_BOLD : FW_NORMAL;
    HFONT Result = nullptr;
    for (const wchar_t* Face : {L"MS Sans Serif", L"Tahoma", L"Microsoft Sans Serif", L"Arial",
                                L"DejaVu Sans Condensed", L"Liberation Sans"}) {
        HFONT Trial = MakeFont(Pixels, Used, Face, Weight);
        if (Given(Trial, Face, Used, Pixels, Dpi != DesignDpi)) {
            Result = Trial;
            break;
        }
        DeleteObject(Trial);
    }
    if (!Result)
        Result = MakeFont(Pixels, Used, L"MS Sans Serif", Weight);
    Fonts.emplace(Key, Result);
    return Result;
}

COLORREF ColorRefOf(TColor Color) {
    if (Color == clWindowText)
        return GetSysColor(COLOR_WINDOWTEXT);
    return RGB((Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF);
}

void TWin32Canvas::Draw(int X, int Y, TPicture Picture) {
    DrawPicture(FContext, ToDevice(X, FDpi), ToDevice(Y, FDpi), Picture, FDpi);
}

void TWin32Canvas::TextRect(const TRect& Box, const std::string& Text, const TFont& Font,
                            TTextAlign Align) {
    const std::wstring Wide = Widen(Text);
    RECT Rect = ToDevice(Box, FDpi);
    HGDIOBJ Old = SelectObject(FContext, DesignFont(Font, FDpi));
    const int OldMode = SetBkMode(FContext, TRANSPARENT);
    const COLORREF OldColor = SetTextColor(FContext, ColorRefOf(Font.Color));
    const UINT Format =
        (Align == TTextAlign::Left ? DT_LEFT : DT_CENTER) | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    DrawTextW(FContext, Wide.c_str(), int(Wide.size()), &Rect, Format);
    SetTextColor(FContext, OldColor);
    SetBkMode(FContext, OldMode);
    SelectObject(FContext, Old);
}

// Measured in the font drawn at the canvas's scale and given in design pixels
// rounded up, so a caption's box holds its text at that scale.
int TWin32Canvas::TextWidth(const std::string& Text, const TFont& Font) {
    const std::wstring Wide = Widen(Text);
    HGDIOBJ Old = SelectObject(FContext, DesignFont(Font, FDpi));
    SIZE Size{0, 0};
    GetTextExtentPoint32W(FContext, Wide.c_str(), int(Wide.size()), &Size);
    SelectObject(FContext, Old);
    return -ToDesign(-Size.cx, FDpi);
}

int TWin32Canvas::TextHeight(const TFont& Font) {
    HGDIOBJ Old = SelectObject(FContext, DesignFont(Font, FDpi));
    TEXTMETRICW Metrics{};
    GetTextMetricsW(FContext, &Metrics);
    SelectObject(FContext, Old);
    return -ToDesign(-Metrics.tmHeight, FDpi);
}

void TWin32Canvas::FocusRect(const TRect& Box) {
    const RECT Rect = ToDevice(Box, FDpi);
    DrawFocusRect(FContext, &Rect);
}
