// InstallPr: creates the application and its one window, runs the message
// loop until the window is closed, and ends with exit code 0. A bundled
// program that cannot open its window says why and ends with exit code 1.
#include "Installer/BundledFonts.h"
#include "Installer/TApplication.h"
#include "Installer/TForm1.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::filesystem::path ExecutableFolder() {
    std::error_code Error;
    return std::filesystem::read_symlink("/proc/self/exe", Error).parent_path();
}

// A bundled program (see scripts/bundle.sh) carries Qt's X11 platform plugin
// in plugins/platforms beside itself; the plugin needs the X11 client
// libraries from the system. When one is missing, Qt says only that no
// platform plugin could be initialised and aborts. This check says what is
// missing in words instead; false when the program cannot open its window.
bool CanOpenWindow(const std::filesystem::path& Folder) {
    const std::filesystem::path Plugin = Folder / "plugins/platforms/libqxcb.so";
    const char* Platform = std::getenv("QT_QPA_PLATFORM");
    std::error_code Error;
    if (!std::filesystem::exists(Plugin, Error) ||
        (Platform && *Platform && std::strncmp(Platform, "xcb", 3) != 0))
        return true;
    const char* Display = std::getenv("DISPLAY");
    if (!Display || !*Display) {
        std::fprintf(stderr, "InstallPr cannot start: it needs an X11 display (or XWayland), "
                             "and the DISPLAY variable names none.\n");
        return false;
    }
    // Qt loads the same file next; keeping it loaded costs nothing.
    if (dlopen(Plugin.c_str(), RTLD_NOW | RTLD_LOCAL))
        return true;
    const std::string Reason = dlerror();
    const std::string::size_type Missing = Reason.find(": cannot open shared object file");
    if (Missing != std::string::npos)
        std::fprintf(stderr,
                     "InstallPr cannot start: the system library %s is missing. It is one of "
                     "the X11 client libraries the program takes from the system to open its "
                     "window; install the package that provides it.\n",
                     Reason.substr(0, Missing).c_str());
    else
        std::fprintf(stderr,
                     "InstallPr cannot start: a system library it needs to open its window "
                     "could not be loaded: %s\n",
                     Reason.c_str());
    return false;
}

} // namespace

int main() {
    const std::filesystem::path Folder = ExecutableFolder();
    if (!CanOpenWindow(Folder))
        return 1;
    // Qt gets no command line to parse: the program reads none.
    int Argc = 1;
    char Name[] = "InstallPr";
    char* Argv[] = {Name, nullptr};
    TApplication::PrepareProcess();
    TApplication Application(Argc, Argv);
    LoadBundledFonts(QString::fromStdString((Folder / "fonts").string()));
    auto* Window = new TForm1;
    Window->show();
    Application.Run();
    delete Window;
    return 0;
}
