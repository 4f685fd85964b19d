// Runs the widget tests inside the program's own application object.
#include "Installer/TApplication.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
#ifndef TESTS_ON_X11
    // Widget tests draw offscreen; the pixel tests run on a real X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    int QtArgc = 1;
    char Name[] = "InstallerTests";
    char* QtArgv[] = {Name, nullptr};
    TApplication App(QtArgc, QtArgv);
    return RUN_ALL_TESTS();
}
