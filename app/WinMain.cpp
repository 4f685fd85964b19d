// InstallPr.exe: creates the one window on the Win32 face, runs the message
// loop until the window is closed, and ends with exit code 0. The program
// reads no command line.
#include "Controls/TApplication.h"
#include "Installer/TForm1.h"

#include <windows.h>

#include <memory>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        auto Window = std::make_unique<TForm1>();
        Window->Show();
        Application().Run();
    } catch (...) {
        ReportCurrentException();
        return 1;
    }
    return 0;
}
