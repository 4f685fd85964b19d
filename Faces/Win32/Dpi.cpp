/*
 * Finds the dots per inch a window is drawn at, and converts design rectangles and window frames
 * to it. A form's layout scale is kept as a window property on its top-level window, and WindowDpi
 * reads that before asking the system. Each per-window user32 call is looked up by name once;
 * without one, the code falls back to the screen's dots per inch or to the older frame call.
 */
#include "Faces/Win32/Dpi.h"

namespace {

template <typename TFunction> TFunction User32(const char* Name) {
    return reinterpret_cast<TFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), Name)));
}

const wchar_t LayoutDpiProperty[] = L"InstallPr.LayoutDpi";

} // namespace

void SetLayoutDpi(HWND TopLevel, UINT Dpi) {
    // The value travels in the handle itself, so a Dpi of 0 reads back as not set, because
    // GetPropW then answers null.
    SetPropW(TopLevel, LayoutDpiProperty, reinterpret_cast<HANDLE>(UINT_PTR(Dpi)));
}

void ForgetLayoutDpi(HWND TopLevel) {
    RemovePropW(TopLevel, LayoutDpiProperty);
}

UINT WindowDpi(HWND Window) {
    if (Window)
        if (HANDLE Set = GetPropW(GetAncestor(Window, GA_ROOT), LayoutDpiProperty))
            return UINT(reinterpret_cast<UINT_PTR>(Set));
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up on the first call only; a null pointer means this system has no such call.
    static const auto GetDpiForWindow = User32<TGetDpiForWindow>("GetDpiForWindow");
    if (GetDpiForWindow && Window)
        if (const UINT Dpi = GetDpiForWindow(Window))
            return Dpi;
    HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);
    // A screen that reports no positive value gives 96.
    return Dpi > 0 ? UINT(Dpi) : DesignDpi;
}

RECT ToDevice(const TRect& Box, UINT Dpi) {
    return {ToDevice(Box.Left, Dpi), ToDevice(Box.Top, Dpi), ToDevice(Box.Right, Dpi),
            ToDevice(Box.Bottom, Dpi)};
}

void AdjustFrame(RECT& Frame, DWORD Style, DWORD ExStyle, UINT Dpi) {
    using TAdjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto AdjustForDpi = User32<TAdjust>("AdjustWindowRectExForDpi");
    if (AdjustForDpi)
        AdjustForDpi(&Frame, Style, FALSE, ExStyle, Dpi);
    else
        AdjustWindowRectEx(&Frame, Style, FALSE, ExStyle);
}
