// InstallPr: creates the application and its one window, runs the message
// loop until the window is closed, and ends with exit code 0. A bundled
// program that cannot open its window says why and ends with exit code 1.
#include "Controls/TApplication.h"
#include "Faces/Qt/BundledFonts.h"
#include "Faces/Qt/TQtApplication.h"
#include "Installer/TForm1.h"
#include "Platform/Directory.h"
#include "Platform/PathText.h"
#include "Platform/SharedLibrary.h"
#include "Platform/SystemFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A bundled program (see scripts/bundle.sh) carries Qt's X11 platform plugin
// in plugins/platforms beside itself; the plugin needs the X11 client
// libraries from the system. When one is missing, Qt says only that no
// platform plugin could be initialised and aborts. This check says what is
// missing in words instead; false when the program cannot open its window.
// The variables read here steer Qt alone, so they are read where Qt starts.
bool CanOpenWindow(const std::string& Folder) {
    const std::string Plugin = JoinPath(Folder, "plugins/platforms/libqxcb.so");
    const char* Platform = std::getenv("QT_QPA_PLATFORM");
    if (!FileExists(Plugin) || (Platform && *Platform && std::strncmp(Platform, "xcb", 3) != 0))
        return true;
    const char* Display = std::getenv("DISPLAY");
    if (!Display || !*Display) {
        std::fprintf(stderr, "InstallPr cannot start: it needs an X11 display (or XWayland), "
                             "and the DISPLAY variable names none.\n");
        return false;
    }
    // Qt loads the same file next; keeping it loaded costs nothing.
    const TLibraryLoad Load = LoadSharedLibrary(Plugin);
    if (Load.Loaded)
        return true;
    if (!Load.MissingLibrary.empty())
        std::fprintf(stderr,
                     "InstallPr cannot start: the system library %s is missing. It is one of "
                     "the X11 client libraries the program takes from the system to open its "
                     "window; install the package that provides it.\n",
                     Load.MissingLibrary.c_str());
    else
        std::fprintf(stderr,
                     "InstallPr cannot start: a system library it needs to open its window "
                     "could not be loaded: %s\n",
                     Load.Reason.c_str());
    return false;
}

} // namespace

int main() {
    const std::string Folder = ExecutableFolder();
    if (!CanOpenWindow(Folder))
        return 1;
    // Qt gets no command line to parse: the program reads none.
    int Argc = 1;
    char Name[] = "InstallPr";
    char* Argv[] = {Name, nullptr};
    TQtApplication::PrepareProcess();
    TQtApplication QtApplication(Argc, Argv);
    LoadBundledFonts(QString::fromStdString(JoinPath(Folder, "fonts")));
    auto* Window = new TForm1;
    Window->Show();
    Application().Run();
    delete Window;
    return 0;
}
