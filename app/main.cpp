// InstallPr: creates the application and its one window, runs the message
// loop until the window is closed, and ends with exit code 0.
#include "Installer/TApplication.h"
#include "Installer/TForm1.h"

int main() {
    // Qt gets no command line to parse: the program reads none.
    int Argc = 1;
    char Name[] = "InstallPr";
    char* Argv[] = {Name, nullptr};
    TApplication::PrepareProcess();
    TApplication Application(Argc, Argv);
    auto* Window = new TForm1;
    Window->show();
    Application.Run();
    delete Window;
    return 0;
}
