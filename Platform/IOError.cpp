#include "Platform/IOError.h"

#include <cerrno>

EInOutError::EInOutError(int Code) : EInOutError(Code, IOErrorText(Code)) {}

EInOutError::EInOutError(int Code, const std::string& Message)
    : std::runtime_error(Message), ErrorCode(Code) {}

std::string IOErrorText(int Code) {
    switch (Code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(Code);
    }
}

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

void RaiseIOError(int Errno) { throw IOErrorFromErrno(Errno); }
