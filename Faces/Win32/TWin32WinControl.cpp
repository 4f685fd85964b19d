#include "Faces/Win32/TWin32WinControl.h"

#include "Faces/Win32/TWin32Accessible.h"

#include <commctrl.h>

namespace {

// Child window identifiers start above the dialog commands (IDOK, IDCANCEL, ...).
int NextChildId() {
    static int Id = 100;
    return Id++;
}

} // namespace

TWin32Child::TWin32Child(HWND Parent, const wchar_t* ClassName, DWORD Style, DWORD ExStyle)
    : FWindow(CreateWindowExW(ExStyle, ClassName, L"", Style, 0, 0, 0, 0, Parent,
                              reinterpret_cast<HMENU>(INT_PTR(NextChildId())),
                              GetModuleHandleW(nullptr), nullptr)) {
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, LONG_PTR(this));
    SetWindowSubclass(FWindow, AccessibleProc, 0, 0);
}

TWin32Child::~TWin32Child() {
    RemoveWindowSubclass(FWindow, AccessibleProc, 0);
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
}

TWin32Child* TWin32Child::Of(HWND Window) {
    return Window ? reinterpret_cast<TWin32Child*>(GetWindowLongPtrW(Window, GWLP_USERDATA))
                  : nullptr;
}

// A control whose face tells a screen reader more than the system knows of
// its window answers for its client area itself.
LRESULT CALLBACK TWin32Child::AccessibleProc(HWND Window, UINT Message, WPARAM WParam,
                                             LPARAM LParam, UINT_PTR, DWORD_PTR) {
    if (Message == WM_GETOBJECT && IsClientObjectRequest(LParam))
        if (const TWin32Child* Child = Of(Window); Child && Child->AccessibleRole() != 0)
            if (const LRESULT Result = ChildAccessibleResult(Window, WParam))
                return Result;
    return DefSubclassProc(Window, Message, WParam, LParam);
}

// Places and fonts come in design pixels and are kept, so the control can
// be laid out again at another scale (DpiChanged).
void TWin32Child::MoveTo(const TRect& Bounds, int ExtraHeight) {
    FBounds = Bounds;
    FExtraHeight = ExtraHeight;
    FPlaced = true;
    const UINT Dpi = WindowDpi(FWindow);
    const RECT Box = ToDevice(Bounds, Dpi);
    MoveWindow(FWindow, Box.left, Box.top, Box.right - Box.left,
               Box.bottom - Box.top + ToDevice(ExtraHeight, Dpi), TRUE);
}

void TWin32Child::DpiChanged() {
    if (FPlaced)
        MoveTo(FBounds, FExtraHeight);
    if (FFont)
        UseFont(*FFont);
}

// Shown is called when the control appears on the screen: now, when its
// window is up already, or when the form's window is shown (TWin32Form).
void TWin32Child::Show(bool Visible) {
    const bool WasOnScreen = IsWindowVisible(FWindow);
    ShowWindow(FWindow, Visible ? SW_SHOWNA : SW_HIDE);
    if (Visible && !WasOnScreen && IsWindowVisible(FWindow))
        Shown();
}

void TWin32Child::UseFont(const TFont& Font) {
    FFont = Font;
    SendMessageW(FWindow, WM_SETFONT, WPARAM(DesignFont(Font, WindowDpi(FWindow))), TRUE);
}
