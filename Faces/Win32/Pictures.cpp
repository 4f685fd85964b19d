#include "Faces/Win32/Pictures.h"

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
    Entry.Transparent = GetPixel(Memory, 0, Info.bmHeight - 1);
    SelectObject(Memory, Old);
    DeleteDC(Memory);
    return Entry;
}

} // namespace

HBITMAP LoadPicture(TPicture Picture) {
    return Loaded(Picture).Bitmap;
}

SIZE PictureSize(TPicture Picture) {
    return Loaded(Picture).Size;
}

void DrawPicture(HDC Target, int X, int Y, TPicture Picture) {
    const TLoadedPicture& Entry = Loaded(Picture);
    if (!Entry.Bitmap)
        return;
    HDC Memory = CreateCompatibleDC(Target);
    HGDIOBJ Old = SelectObject(Memory, Entry.Bitmap);
    const int Width = Entry.Size.cx, Height = Entry.Size.cy;
    if (Picture == TPicture::Background)
        BitBlt(Target, X, Y, Width, Height, Memory, 0, 0, SRCCOPY);
    else
        TransparentBlt(Target, X, Y, Width, Height, Memory, 0, 0, Width, Height, Entry.Transparent);
    SelectObject(Memory, Old);
    DeleteDC(Memory);
}
