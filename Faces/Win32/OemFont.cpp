#include "Faces/Win32/OemFont.h"

#include "Platform/CodePage.h"

namespace {

// The resource numbers of Faces/Win32/CMakeLists.txt: the font, then the
// same enlarged 2 and 3 times.
constexpr int OemFontIds[] = {200, 201, 202};

// The code page that the A functions convert text in for the font selected
// into DC. gdi32 exports GdiGetCodePage without a declaration in the SDK, so
// it is looked up; without it, a font of the OEM character set goes by the
// OEM code page as Windows documents it.
UINT FontCodePage(HDC DC) {
    using TGdiGetCodePage = DWORD(WINAPI*)(HDC);
    static const auto GdiGetCodePage = reinterpret_cast<TGdiGetCodePage>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "GdiGetCodePage")));
    if (GdiGetCodePage)
        return GdiGetCodePage(DC);
    CHARSETINFO Info{};
    const int Charset = GetTextCharset(DC);
    if (TranslateCharsetInfo(reinterpret_cast<DWORD*>(INT_PTR(Charset)), &Info, TCI_SRCCHARSET))
        return Info.ciACP;
    return Charset == OEM_CHARSET ? GetOEMCP() : GetACP();
}

} // namespace

const wchar_t* OemFontFace() {
    return L"" OEM_FONT_FACE;
}

bool LoadOemFont() {
    static const bool Loaded = [] {
        HMODULE Module = GetModuleHandleW(nullptr);
        const auto Add = [Module](int Id) {
            HRSRC Found = FindResourceW(Module, MAKEINTRESOURCEW(Id), RT_RCDATA);
            HGLOBAL Data = Found ? LoadResource(Module, Found) : nullptr;
            // The fonts added stay with the process until it ends.
            DWORD Fonts = 0;
            return Data &&
                   AddFontMemResourceEx(LockResource(Data), SizeofResource(Module, Found), nullptr,
                                        &Fonts) != nullptr &&
                   Fonts > 0;
        };
        // Without an enlargement the system enlarges the font itself.
        for (const int Id : OemFontIds)
            if (!Add(Id) && Id == OemFontIds[0])
                return false;
        return true;
    }();
    return Loaded;
}

TOemGlyphMap::TOemGlyphMap(HFONT Font) {
    HDC DC = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(DC, Font);
    // The metrics tell the font's own character set; Wine's GetTextCharset
    // answers DEFAULT_CHARSET for our font.
    TEXTMETRICW Metrics{};
    GetTextMetricsW(DC, &Metrics);
    const bool Oem = Metrics.tmCharSet == OEM_CHARSET;
    FCodePage = FontCodePage(DC);
    SelectObject(DC, Old);
    DeleteDC(DC);
    for (int Byte = 0; Byte < 256; ++Byte) {
        const char In = char(Byte);
        const wchar_t Picture = wchar_t(OemToUnicode(static_cast<unsigned char>(Byte)));
        // A font of another character set (a Unicode font standing in) gets
        // the code page 437 characters themselves. An OEM font gets them where
        // the code page turns them back into the byte (Windows' code page 437
        // does for the control bytes' pictures, so no control character
        // reaches the text), else the byte's own character in the code page.
        char Back = 0;
        BOOL Lost = FALSE;
        wchar_t Out = Picture;
        if (Oem && (WideCharToMultiByte(FCodePage, 0, &Picture, 1, &Back, 1, nullptr, &Lost) != 1 ||
                    Lost || Back != In)) {
            // A byte the code page does not take alone (a lead byte of a
            // double-byte one) keeps its picture.
            if (MultiByteToWideChar(FCodePage, MB_ERR_INVALID_CHARS, &In, 1, &Out, 1) != 1)
                Out = Picture;
        }
        FChars[Byte] = Out;
    }
    FChars[0] = L' ';
}

std::wstring TOemGlyphMap::Text(std::string_view Bytes) const {
    std::wstring Result(Bytes.size(), L'\0');
    for (size_t I = 0; I < Bytes.size(); ++I)
        Result[I] = FChars[static_cast<unsigned char>(Bytes[I])];
    return Result;
}
