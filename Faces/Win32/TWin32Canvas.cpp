#include "Faces/Win32/TWin32Canvas.h"

#include "Controls/DesignMetrics.h"
#include "Faces/Win32/Pictures.h"
#include "Platform/WideText.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using TFontKey = std::tuple<int, int, unsigned>;

} // namespace

HFONT DesignFont(const TFont& Font) {
    static std::map<TFontKey, HFONT> Fonts;
    // Controls without a designed font take the designed window font.
    const TFont Used = Font.Name == TDesignFont::None ? TFont{TDesignFont::Window} : Font;
    const TFontKey Key{int(Used.Name), Used.Size, Used.Style};
    auto Found = Fonts.find(Key);
    if (Found != Fonts.end())
        return Found->second;
    HFONT Result = CreateFontW(
        -DesignFontPixels(Used), 0, 0, 0, (Used.Style & fsBold) ? FW_BOLD : FW_NORMAL,
        (Used.Style & fsItalic) != 0, (Used.Style & fsUnderline) != 0,
        (Used.Style & fsStrikeOut) != 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    Fonts.emplace(Key, Result);
    return Result;
}

COLORREF ColorRefOf(TColor Color) {
    if (Color == clWindowText)
        return GetSysColor(COLOR_WINDOWTEXT);
    return RGB((Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF);
}

void TWin32Canvas::Draw(int X, int Y, TPicture Picture) {
    DrawPicture(FContext, X, Y, Picture);
}

void TWin32Canvas::TextRect(const TRect& Box, const std::string& Text, const TFont& Font,
                            TTextAlign Align) {
    const std::wstring Wide = Widen(Text);
    RECT Rect{Box.Left, Box.Top, Box.Right, Box.Bottom};
    HGDIOBJ Old = SelectObject(FContext, DesignFont(Font));
    const int OldMode = SetBkMode(FContext, TRANSPARENT);
    const COLORREF OldColor = SetTextColor(FContext, ColorRefOf(Font.Color));
    const UINT Format =
        (Align == TTextAlign::Left ? DT_LEFT : DT_CENTER) | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    DrawTextW(FContext, Wide.c_str(), int(Wide.size()), &Rect, Format);
    SetTextColor(FContext, OldColor);
    SetBkMode(FContext, OldMode);
    SelectObject(FContext, Old);
}

int TWin32Canvas::TextWidth(const std::string& Text, const TFont& Font) {
    const std::wstring Wide = Widen(Text);
    HGDIOBJ Old = SelectObject(FContext, DesignFont(Font));
    SIZE Size{0, 0};
    GetTextExtentPoint32W(FContext, Wide.c_str(), int(Wide.size()), &Size);
    SelectObject(FContext, Old);
    return Size.cx;
}

int TWin32Canvas::TextHeight(const TFont& Font) {
    HGDIOBJ Old = SelectObject(FContext, DesignFont(Font));
    TEXTMETRICW Metrics{};
    GetTextMetricsW(FContext, &Metrics);
    SelectObject(FContext, Old);
    return Metrics.tmHeight;
}

void TWin32Canvas::FocusRect(const TRect& Box) {
    const RECT Rect{Box.Left, Box.Top, Box.Right, Box.Bottom};
    DrawFocusRect(FContext, &Rect);
}
