/*
 * Turns Windows error codes into EInOutError values: the two raising calls throw what
 * IOErrorFromSystem builds, and FileTooLargeError returns one without throwing.
 */
#include "Platform/win32/SystemError.h"

#include <windows.h>

EInOutError IOErrorFromSystem(unsigned long Code) {
    switch (Code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_ACCESS_DENIED:
        return EInOutError(int(Code));
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        // Both full-disk codes collapse into the single number 101.
        return EInOutError(101);
    default:
        return EInOutError(int(Code), "I/O error " + std::to_string(Code));
    }
}

void RaiseSystemError(unsigned long Code) {
    throw IOErrorFromSystem(Code);
}

void RaiseLastSystemError() {
    RaiseSystemError(GetLastError());
}

EInOutError FileTooLargeError() {
    return IOErrorFromSystem(ERROR_FILE_TOO_LARGE);
}
