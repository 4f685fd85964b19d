/*
 * An O_PATH descriptor holds the folder that was current at construction; Restore changes back to
 * it through fchdir, which still works after a rename, and records the folder again.
 */
#include "Platform/TSavedCurrentDir.h"

#include "Platform/Directory.h"
#include "Platform/posix/ErrnoError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TSavedCurrentDir::TSavedCurrentDir() : FHandle(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (FHandle < 0)
        RaiseIOError(errno);
}

TSavedCurrentDir::~TSavedCurrentDir() {
    close(static_cast<int>(FHandle));
}

void TSavedCurrentDir::Restore() {
    if (fchdir(static_cast<int>(FHandle)) != 0)
        RaiseIOError(errno);
    RecordCurrentFolder();
}
