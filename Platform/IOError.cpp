/*
 * Builds the error that file and directory operations raise, with a message taken from a short
 * table of numeric codes.
 */
#include "Platform/IOError.h"

// Delegates, so both constructors set ErrorCode the same way and differ only in the message.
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
