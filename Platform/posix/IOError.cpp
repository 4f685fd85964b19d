/*
 * Maps errno values to the numbered I/O errors that callers raise; an unmapped value keeps its
 * errno as the code.
 */
#include "Platform/posix/ErrnoError.h"

#include <cerrno>

EInOutError IOErrorFromErrno(int Errno) {
    switch (Errno) {
    case ENOENT:
        return EInOutError(2);
    case ENOTDIR:
    case ENAMETOOLONG:
        return EInOutError(3);
    case EMFILE:
    case ENFILE:
        return EInOutError(4);
    case EACCES:
    case EPERM:
    case EROFS:
        return EInOutError(5);
    case ENOSPC:
        return EInOutError(101);
    default:
        return EInOutError(Errno, "I/O error " + std::to_string(Errno));
    }
}

void RaiseIOError(int Errno) {
    throw IOErrorFromErrno(Errno);
}

// EFBIG has no case of its own, so it reads "I/O error" followed by its errno.
EInOutError FileTooLargeError() {
    return IOErrorFromErrno(EFBIG);
}
