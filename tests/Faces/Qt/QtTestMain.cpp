// Runs the Qt face's tests inside the face's own application object.
#include "Faces/Qt/TQtApplication.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
#ifndef TESTS_ON_X11
    // Widget tests draw offscreen; the pixel tests run on a real X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    int QtArgc = 1;
    char Name[] = "QtFaceTests";
    char* QtArgv[] = {Name, nullptr};
    TQtApplication::PrepareProcess();
    TQtApplication App(QtArgc, QtArgv);
    return RUN_ALL_TESTS();
}
