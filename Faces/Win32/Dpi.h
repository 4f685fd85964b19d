#pragma once

#include "Controls/ControlTypes.h"

#include <windows.h>

// The design is laid out in pixels of a screen of 96 dots an inch; the face
// draws it at its window's dots per inch. The system's calls for that are
// looked up when the program starts, so it still starts where they are
// missing (before Windows 10, older Wine).

constexpr UINT DesignDpi = 96;

// The dots per inch a window is drawn at: the one its top-level window is
// laid out at (SetLayoutDpi) where that was set, its own where the system
// says (GetDpiForWindow), else the system's. A form sets its own as it takes
// a new scale, so its controls follow it while they are laid out again.
UINT WindowDpi(HWND Window);
void SetLayoutDpi(HWND TopLevel, UINT Dpi);
void ForgetLayoutDpi(HWND TopLevel);
// Design pixels as device pixels at Dpi, and back (rounded down, so a point
// stays in the design pixel it falls in).
inline int ToDevice(int Value, UINT Dpi) {
    return MulDiv(Value, int(Dpi), int(DesignDpi));
}
inline int ToDesign(int Value, UINT Dpi) {
    const long long Scaled = (long long)Value * DesignDpi;
    return int(Scaled >= 0 ? Scaled / Dpi : -((-Scaled + Dpi - 1) / Dpi));
}
RECT ToDevice(const TRect& Box, UINT Dpi);
// The whole factor pictures and bitmap fonts are enlarged by at Dpi: 2 at
// 192, 1 below 192 (no enlargement by parts of a pixel).
inline int WholeFactor(UINT Dpi) {
    return int(Dpi / DesignDpi) < 1 ? 1 : int(Dpi / DesignDpi);
}
// AdjustWindowRectEx at the given dots per inch where the system can.
void AdjustFrame(RECT& Frame, DWORD Style, DWORD ExStyle, UINT Dpi);
