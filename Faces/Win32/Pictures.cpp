/*
 * Loads each designed picture from the program's bitmap resources on first use and draws it scaled
 * to a window's dots per inch. Loaded keeps one entry per picture in a static table, holding its
 * bitmap, its design size and the colour of its bottom-left pixel. DrawPicture hands that colour
 * to TransparentBlt as the see-through colour for every picture but the background, which is
 * copied whole.
 */
#include "Faces/Win32/Pictures.h"

#include "Faces/Win32/Dpi.h"

#include <array>

namespace {

// The resource numbers of Faces/Win32/CMakeLists.txt.
constexpr int FirstPictureId = 100;

struct TLoadedPicture {
    HBITMAP Bitmap = nullptr;
    SIZE Size{0, 0};
    COLORREF Transparent = 0;
};

TLoadedPicture& Loaded(TPicture Picture) {
    static std::array<TLoadedPicture, PictureCount> Pictures;
    TLoadedPicture& Entry = Pictures[size_t(Picture)];
    // A failed load leaves Bitmap null, so the next call for that picture tries loading it again.
    if (Entry.Bitmap)
        return Entry;
    Entry.Bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                                   MAKEINTRESOURCEW(FirstPictureId + int(Picture)),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!Entry.Bitmap)
        return Entry;
    BITMAP Info{};
    GetObjectW(Entry.Bitmap, sizeof Info, &Info);
    Entry.Size = {Info.bmWidth, Info.bmHeight};
    HDC Memory = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Memory, Entry.Bitmap);
    // Row bmHeight - 1 is the bottom row, so this is the bottom-left pixel of the picture.
    Entry.Transparent = GetPixel(Memory, 0, Info.bmHeight - 1);
    SelectObject(Memory, Old);
    DeleteDC(Memory);
    return Entry;
}

} // namespace

HBITMAP LoadPicture(TPicture Picture) {
    return Loaded(Picture).Bitmap;
}

SIZE PictureSize(TPicture Picture, UINT Dpi) {
    const SIZE Size = Loaded(Picture).Size;
    return {ToDevice(Size.cx, Dpi), ToDevice(Size.cy, Dpi)};
}

// At a whole factor every pixel becomes a square of pixels (nearest
// neighbour), as the artwork's pixels are meant to be seen; between whole
// factors the picture is scaled smoothly, which no whole-pixel enlargement
// could fit into the scaled layout.
void DrawPicture(HDC Target, int X, int Y, TPicture Picture, UINT Dpi) {
    const TLoadedPicture& Entry = Loaded(Picture);
    if (!Entry.Bitmap)
        return;
    HDC Memory = CreateCompatibleDC(Target);
    HGDIOBJ Old = SelectObject(Memory, Entry.Bitmap);
    const int Width = Entry.Size.cx, Height = Entry.Size.cy;
    const int OutWidth = ToDevice(Width, Dpi), OutHeight = ToDevice(Height, Dpi);
    // True at 96, 192, 288 and so on; at 144, for example, it is false and HALFTONE smooths the
    // 1.5 times scale.
    const bool Whole = Dpi % DesignDpi == 0;
    const int OldMode = SetStretchBltMode(Target, Whole ? COLORONCOLOR : HALFTONE);
    POINT OldOrigin{};
    // HALFTONE needs the brush origin set after the mode is chosen; the old origin and mode are
    // put back before returning.
    SetBrushOrgEx(Target, 0, 0, &OldOrigin);
    if (Picture == TPicture::Background) {
        // At 96 both sizes match and the background is copied pixel for pixel without stretching.
        if (OutWidth == Width && OutHeight == Height)
            BitBlt(Target, X, Y, Width, Height, Memory, 0, 0, SRCCOPY);
        else
            StretchBlt(Target, X, Y, OutWidth, OutHeight, Memory, 0, 0, Width, Height, SRCCOPY);
    } else {
        TransparentBlt(Target, X, Y, OutWidth, OutHeight, Memory, 0, 0, Width, Height,
                       Entry.Transparent);
    }
    SetBrushOrgEx(Target, OldOrigin.x, OldOrigin.y, nullptr);
    SetStretchBltMode(Target, OldMode);
    SelectObject(Memory, Old);
    DeleteDC(Memory);
}
