#pragma once

#include "Controls/Faces.h"

#include <windows.h>

#include <vector>

// Message boxes are the system's (MessageBoxW), owned by the main window so
// they stay above it. Windows and Wine drop a window manager's close request
// for a disabled window, and a box disables its owner; so the owner is
// enabled again as soon as the box is up, and the form eats the mouse input
// meant for it while a box is open. A close request then reaches the form,
// whatever box is open, as decided.
class TWin32MessageBoxes : public TMessageBoxFace {
public:
    bool Show(const TMessageBoxRequest& Request) override;
    void CloseAll() override;

    // Whether a box is up: the forms then take no mouse input.
    static bool AnyOpen();
    // The topmost box now open, or nullptr.
    static HWND TopBox();
};
