#include "Faces/Win32/TWin32TextView.h"

#include "Faces/Win32/OemFont.h"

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

HFONT TextViewFont() {
    static HFONT Font = [] {
        // Terminal's 6x8 cell and our Terminus font's 6x12 cell draw code
        // page 437 themselves, so the text goes to them in that character set.
        if (HasFace(L"Terminal"))
            return CreateFontW(-8, 6, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, OEM_CHARSET,
                               OUT_RASTER_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               FIXED_PITCH | FF_MODERN, L"Terminal");
        if (LoadOemFont())
            return CreateFontW(-12, 6, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, OEM_CHARSET,
                               OUT_RASTER_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               FIXED_PITCH | FF_MODERN, OemFontFace());
        return CreateFontW(-10, 6, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FIXED_PITCH | FF_MODERN, L"Courier New");
    }();
    return Font;
}

std::wstring TextViewText(std::string_view Bytes) {
    static const TOemGlyphMap Map(TextViewFont());
    return Map.Text(Bytes);
}

TWin32TextView::TWin32TextView(HWND Parent)
    : TWin32WinControl(Parent, L"EDIT",
                       WS_CHILD | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                           ES_NOHIDESEL,
                       WS_EX_CLIENTEDGE) {
    // The view holds whole files: no limit below the control's own.
    SendMessageW(Window(), EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    SendMessageW(Window(), WM_SETFONT, WPARAM(TextViewFont()), FALSE);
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
