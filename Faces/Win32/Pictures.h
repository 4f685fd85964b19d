#pragma once

#include "Controls/ControlTypes.h"

#include <windows.h>

// The designed pictures, loaded once from the program's resources.
HBITMAP LoadPicture(TPicture Picture);
// The picture's size in device pixels at Dpi.
SIZE PictureSize(TPicture Picture, UINT Dpi = 96);
// Draws the picture at its size at Dpi with its top-left corner at X, Y
// (device pixels). The
// small pictures' colour at their bottom-left pixel is see-through, as in the
// designer's bitmaps; the background is drawn whole.
void DrawPicture(HDC Target, int X, int Y, TPicture Picture, UINT Dpi = 96);
