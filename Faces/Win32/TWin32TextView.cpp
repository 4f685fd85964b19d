#include "Faces/Win32/TWin32TextView.h"

#include "Faces/Win32/OemFont.h"

#include "Controls/TOemTextView.h"
#include "Platform/CodePage.h"

#include <oleacc.h>

#include <commctrl.h>

#include <algorithm>
#include <map>

namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM Found) {
    *reinterpret_cast<bool*>(Found) = true;
    return 0;
}

bool HasFace(const wchar_t* Name) {
    LOGFONTW Wanted{};
    Wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(Wanted.lfFaceName, Name, LF_FACESIZE - 1);
    HDC Screen = GetDC(nullptr);
    bool Found = false;
    EnumFontFamiliesExW(Screen, &Wanted, NoteFace, LPARAM(&Found), 0);
    ReleaseDC(nullptr, Screen);
    return Found;
}

} // namespace

// Bitmap fonts are enlarged by the system by whole factors, each pixel of a
// glyph a square of pixels: at 200% the view's text is its 100% text twice
// as large, as crisp.
HFONT TextViewFont(int Factor) {
    static std::map<int, HFONT> Fonts;
    if (auto Found = Fonts.find(Factor); Found != Fonts.end())
        return Found->second;
    // Terminal's 6x8 cell and our Terminus font's 6x12 cell draw code
    // page 437 themselves, so the text goes to them in that character set.
    static const bool Terminal = HasFace(L"Terminal");
    HFONT Font;
    if (Terminal)
        Font = CreateFontW(-8 * Factor, 6 * Factor, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           OEM_CHARSET, OUT_RASTER_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FIXED_PITCH | FF_MODERN, L"Terminal");
    else if (LoadOemFont())
        Font = CreateFontW(-12 * Factor, 6 * Factor, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           OEM_CHARSET, OUT_RASTER_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FIXED_PITCH | FF_MODERN, OemFontFace());
    else
        Font = CreateFontW(-10 * Factor, 6 * Factor, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    Fonts.emplace(Factor, Font);
    return Font;
}

// The edit control lays its lines out with Uniscribe, which draws nothing,
// not even a blank column, for some characters: line breaks, the information
// separators U+001C to U+001F, DEL, the C1 controls and the soft hyphen.
// Where the font's code page leaves a byte no other character (under Wine,
// Windows-1252's 0x0A, 0x0D, 0x1C to 0x1F, 0x7F, 0x81, 0x8D, 0x8F, 0x90,
// 0x9D and 0xAD), it shows as a blank, so the columns after it stay in place.
// Wine's Uniscribe also gives no column to the spaces that follow a control
// character; those go as figure spaces, which the font lacks and so draws
// as its default character, the blank 0xFF.
std::wstring TextViewText(std::string_view Bytes) {
    static const TOemGlyphMap Map(TextViewFont());
    std::wstring Text = Map.Text(Bytes);
    bool AfterControl = false;
    for (wchar_t& Char : Text) {
        if (Char == L'\n' || Char == L'\r' || (Char >= 0x1C && Char <= 0x1F) ||
            (Char >= 0x7F && Char <= 0x9F) || Char == 0xAD)
            Char = L' ';
        if (Char == L' ' && AfterControl)
            Char = L'\x2007';
        else
            AfterControl = Char < 0x20 && Char != L'\t';
    }
    return Text;
}

TWin32TextView::TWin32TextView(HWND Parent, const TOemTextView& Control)
    : TWin32WinControl(Parent, L"EDIT",
                       WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                           ES_NOHIDESEL),
      FControl(Control),
      FScrollBar(CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0,
                                 Window(), nullptr, GetModuleHandleW(nullptr), nullptr)) {
    // The view holds whole files: no limit below the control's own.
    SendMessageW(Window(), EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    UseViewFont();
    SetWindowSubclass(Window(), EditProc, 0, DWORD_PTR(this));
}

// The view's font at the window's whole factor, and the cell it measures.
void TWin32TextView::UseViewFont() {
    HFONT Font = TextViewFont(WholeFactor(WindowDpi(Window())));
    SendMessageW(Window(), WM_SETFONT, WPARAM(Font), FALSE);
    SendMessageW(Window(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    HDC Screen = GetDC(nullptr);
    HGDIOBJ Old = SelectObject(Screen, Font);
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Screen, &Metrics);
    SelectObject(Screen, Old);
    ReleaseDC(nullptr, Screen);
    FCellWidth = Metrics.tmAveCharWidth;
    FLineHeight = std::max(1L, Metrics.tmHeight);
}

void TWin32TextView::DpiChanged() {
    UseViewFont();
    TWin32Child::DpiChanged();
    Layout();
    InvalidateRect(Window(), nullptr, TRUE);
}

TWin32TextView::~TWin32TextView() {
    RemoveWindowSubclass(Window(), EditProc, 0);
}

// Every message may scroll the text or change its lines (keys, the wheel, a
// selection dragged past the edge, new text), so the scroll bar follows after
// each one; it is set only when something changed.
LRESULT CALLBACK TWin32TextView::EditProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam,
                                          UINT_PTR, DWORD_PTR Data) {
    auto* View = reinterpret_cast<TWin32TextView*>(Data);
    if (Message == WM_VSCROLL && HWND(LParam) == View->FScrollBar) {
        View->Scroll(LOWORD(WParam));
        return 0;
    }
    const LRESULT Result = DefSubclassProc(Window, Message, WParam, LParam);
    // The view's own questions to the control come through here as well.
    if (View->FFollowing || Message == WM_NCDESTROY)
        return Result;
    View->FFollowing = true;
    if (Message == WM_SIZE)
        View->Layout();
    View->FollowText();
    View->FFollowing = false;
    return Result;
}

// The edit control sets its text's rectangle to its whole client area on
// every size change; the text keeps the 80 columns, the bar the rest.
void TWin32TextView::Layout() {
    RECT Client{};
    GetClientRect(Window(), &Client);
    const int TextWidth = std::min(int(Client.right), TOemTextView::Columns * FCellWidth);
    RECT Text{0, 0, TextWidth, Client.bottom};
    SendMessageW(Window(), EM_SETRECTNP, 0, LPARAM(&Text));
    MoveWindow(FScrollBar, TextWidth, 0, Client.right - TextWidth, Client.bottom, TRUE);
    FShown = {};
}

void TWin32TextView::FollowText() {
    RECT Text{};
    SendMessageW(Window(), EM_GETRECT, 0, LPARAM(&Text));
    const TScrollState Now{int(SendMessageW(Window(), EM_GETLINECOUNT, 0, 0)),
                           int(SendMessageW(Window(), EM_GETFIRSTVISIBLELINE, 0, 0)),
                           std::max(1, int(Text.bottom - Text.top) / FLineHeight)};
    if (Now == FShown)
        return;
    FShown = Now;
    SCROLLINFO Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    Info.nMax = Now.Lines - 1;
    Info.nPage = UINT(Now.Page);
    Info.nPos = Now.First;
    SetScrollInfo(FScrollBar, SB_CTL, &Info, TRUE);
}

// The bar's arrows and pages go to the edit control as they would from a
// scroll bar of its own; a dragged thumb scrolls to its line.
void TWin32TextView::Scroll(int Code) {
    if (Code == SB_THUMBTRACK || Code == SB_THUMBPOSITION) {
        SCROLLINFO Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = SIF_TRACKPOS;
        GetScrollInfo(FScrollBar, SB_CTL, &Info);
        const int First = int(SendMessageW(Window(), EM_GETFIRSTVISIBLELINE, 0, 0));
        SendMessageW(Window(), EM_LINESCROLL, 0, Info.nTrackPos - First);
    } else {
        SendMessageW(Window(), WM_VSCROLL, MAKEWPARAM(Code, 0), 0);
    }
}

// The view keeps its own font whatever the control asks for.
void TWin32TextView::SetFont(const TFont&) {}

void TWin32TextView::Clear() {
    SetWindowTextW(Window(), L"");
}

void TWin32TextView::AddLines(const std::vector<std::string>& Lines) {
    if (Lines.empty())
        return;
    const bool Empty = GetWindowTextLengthW(Window()) == 0;
    std::wstring Text;
    for (const std::string& Line : Lines) {
        if (!Text.empty() || !Empty)
            Text += L"\r\n";
        Text += TextViewText(Line);
    }
    const LRESULT End = GetWindowTextLengthW(Window());
    SendMessageW(Window(), EM_SETSEL, WPARAM(End), LPARAM(End));
    SendMessageW(Window(), EM_REPLACESEL, FALSE, LPARAM(Text.c_str()));
    SendMessageW(Window(), EM_SETSEL, 0, 0);
    SendMessageW(Window(), EM_SCROLLCARET, 0, 0);
}

LONG TWin32TextView::AccessibleRole() const {
    return ROLE_SYSTEM_TEXT;
}

bool TWin32TextView::AccessibleValue(std::wstring& Value) const {
    Value.clear();
    for (const std::string& Line : FControl.Lines()) {
        if (&Line != &FControl.Lines().front())
            Value += L"\r\n";
        const std::u16string Text = OemToUtf16(Line);
        Value.append(Text.begin(), Text.end());
    }
    return true;
}
