/*
 * Shows a window's progress on its taskbar button through the shell's ITaskbarList3 object, made
 * and initialised on the first Show only; if that fails, FTried stops further tries and every
 * later call does nothing.
 */
#include "Faces/Win32/TWin32Taskbar.h"

#include <shobjidl.h>

TWin32Taskbar::~TWin32Taskbar() {
    if (FList)
        FList->Release();
}

void TWin32Taskbar::Show(HWND Window, TTaskbarState State, std::uint64_t Done,
                         std::uint64_t Total) {
    if (!FTried) {
        FTried = true;
        if (FAILED(CoCreateInstance(__uuidof(TaskbarList), nullptr, CLSCTX_INPROC_SERVER,
                                    __uuidof(ITaskbarList3), reinterpret_cast<void**>(&FList))))
            FList = nullptr;
        else if (FAILED(FList->HrInit())) {
            FList->Release();
            FList = nullptr;
        }
    }
    if (!FList)
        return;
    // Indexed by the state's integer value, so this order must follow TTaskbarState's.
    static const TBPFLAG Flags[] = {TBPF_NOPROGRESS, TBPF_NORMAL, TBPF_PAUSED, TBPF_ERROR};
    // A running share not known moves without a value; paused and failed
    // ones show the bar's colour over what was written.
    if (State == TTaskbarState::Normal && Total == 0) {
        FList->SetProgressState(Window, TBPF_INDETERMINATE);
        return;
    }
    FList->SetProgressState(Window, Flags[int(State)]);
    // A None state only clears the button, with no value set.
    if (State != TTaskbarState::None && Total > 0)
        FList->SetProgressValue(Window, Done, Total);
}
