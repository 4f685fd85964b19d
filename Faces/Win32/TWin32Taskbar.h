#pragma once

#include "Controls/ControlTypes.h"

#include <windows.h>

#include <cstdint>

struct ITaskbarList3;

// A window's progress on its taskbar button (ITaskbarList3). The taskbar's
// object is made on first use; where the system has none, nothing shows.
class TWin32Taskbar {
public:
    TWin32Taskbar() = default;
    ~TWin32Taskbar();
    TWin32Taskbar(const TWin32Taskbar&) = delete;
    TWin32Taskbar& operator=(const TWin32Taskbar&) = delete;

    void Show(HWND Window, TTaskbarState State, std::uint64_t Done, std::uint64_t Total);

private:
    ITaskbarList3* FList = nullptr;
    bool FTried = false;
};
