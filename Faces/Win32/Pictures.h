#pragma once

#include "Controls/ControlTypes.h"

#include <windows.h>

// The designed pictures, loaded once from the program's resources.
HBITMAP LoadPicture(TPicture Picture);
SIZE PictureSize(TPicture Picture);
// Draws the picture at natural size with its top-left corner at X, Y. The
// small pictures' colour at their bottom-left pixel is see-through, as in the
// designer's bitmaps; the background is drawn whole.
void DrawPicture(HDC Target, int X, int Y, TPicture Picture);
