#include "Platform/TReadOnlyFile.h"

#include "Platform/posix/ErrnoError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TReadOnlyFile::TReadOnlyFile(const std::string& Name) {
    // O_NONBLOCK keeps a FIFO of the name from blocking the window forever
    // while it waits for a writer; regular files are not affected by it.
    int Handle;
    do
        Handle = open(Name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (Handle < 0 && errno == EINTR);
    if (Handle < 0)
        RaiseIOError(errno);
    FHandle = Handle;
}

TReadOnlyFile::~TReadOnlyFile() {
    if (FHandle >= 0)
        close(static_cast<int>(FHandle));
}

size_t TReadOnlyFile::Read(char* Buffer, size_t Size) {
    ssize_t Count;
    do
        Count = read(static_cast<int>(FHandle), Buffer, Size);
    while (Count < 0 && errno == EINTR);
    if (Count < 0)
        RaiseIOError(errno);
    return static_cast<size_t>(Count);
}

void TReadOnlyFile::Close() {
    const int Handle = static_cast<int>(FHandle);
    FHandle = -1;
    if (close(Handle) != 0)
        RaiseIOError(errno);
}
