/*
 * Holds an open handle on the directory that was current at construction and returns to it with
 * fchdir, needing no path.
 */
#include "Platform/TSavedCurrentDir.h"

#include "Platform/Directory.h"
#include "Platform/IOError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// O_PATH opens the folder without read access, so a folder that can be entered but not listed can
// still be remembered.
TSavedCurrentDir::TSavedCurrentDir() : FHandle(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (FHandle < 0)
        RaiseIOError(errno);
}

TSavedCurrentDir::~TSavedCurrentDir() {
    close(FHandle);
}

void TSavedCurrentDir::Restore() {
    if (fchdir(FHandle) != 0)
        RaiseIOError(errno);
    // Recorded after the change, so the remembered folder of the volume matches the new current
    // directory.
    RecordCurrentFolder();
}
