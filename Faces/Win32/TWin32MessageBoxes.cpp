#include "Faces/Win32/TWin32MessageBoxes.h"

#include "Faces/Win32/TWin32Form.h"
#include "Platform/WideText.h"

#include <algorithm>

namespace {

// The boxes now up, innermost last.
std::vector<HWND>& OpenBoxes() {
    static std::vector<HWND> Instance;
    return Instance;
}

// The owner of the box being made, and whether the box was seen yet.
HWND PendingOwner = nullptr;
bool WaitingForBox = false;

bool IsDialog(HWND Window) {
    wchar_t Class[16] = {};
    GetClassNameW(Window, Class, 16);
    return std::wstring_view(Class) == L"#32770";
}

// Notes the box when it is first activated, and enables its owner again.
LRESULT CALLBACK WatchBoxes(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HCBT_ACTIVATE && WaitingForBox) {
        const HWND Window = reinterpret_cast<HWND>(WParam);
        if (IsDialog(Window)) {
            WaitingForBox = false;
            OpenBoxes().push_back(Window);
            if (PendingOwner)
                EnableWindow(PendingOwner, TRUE);
        }
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
}

UINT IconOf(TMessageKind Kind) {
    switch (Kind) {
    case TMessageKind::Warning:
        return MB_ICONWARNING;
    case TMessageKind::Error:
        return MB_ICONERROR;
    case TMessageKind::Information:
        break;
    }
    return MB_ICONINFORMATION;
}

} // namespace

bool TWin32MessageBoxes::Show(const TMessageBoxRequest& Request) {
    const HWND Owner = TWin32Form::MainWindow();
    const UINT Type = (Request.CanCancel ? MB_OKCANCEL : MB_OK) | IconOf(Request.Kind) |
                      MB_DEFBUTTON1 | MB_SETFOREGROUND;
    HHOOK Hook = SetWindowsHookExW(WH_CBT, WatchBoxes, nullptr, GetCurrentThreadId());
    PendingOwner = Owner;
    WaitingForBox = true;
    const size_t Depth = OpenBoxes().size();
    const int Answer =
        MessageBoxW(Owner, Widen(Request.Text).c_str(), Widen(Request.Caption).c_str(), Type);
    WaitingForBox = false;
    if (Hook)
        UnhookWindowsHookEx(Hook);
    OpenBoxes().resize(std::min(OpenBoxes().size(), Depth));
    // The box gave its owner the activation back when it was enabled; the
    // owner stays enabled whatever the box did.
    if (Owner)
        EnableWindow(Owner, TRUE);
    return Answer == IDOK;
}

// Ends each box as cancelled; its MessageBoxW call returns when its own loop
// next runs.
void TWin32MessageBoxes::CloseAll() {
    for (HWND Box : OpenBoxes())
        EndDialog(Box, IDCANCEL);
}

bool TWin32MessageBoxes::AnyOpen() {
    return !OpenBoxes().empty();
}

HWND TWin32MessageBoxes::TopBox() {
    return OpenBoxes().empty() ? nullptr : OpenBoxes().back();
}
