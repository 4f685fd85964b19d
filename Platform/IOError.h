#pragma once

#include <stdexcept>
#include <string>

// The failure of a file or directory operation, raised by the platform layer
// and shown to the user as the window's error report.
class EInOutError : public std::runtime_error {
public:
    // An error of the table's codes (2, 3, 4, 5, 100, 101, 106 or any other).
    explicit EInOutError(int ErrorCode);
    EInOutError(int ErrorCode, const std::string& Message);

    int ErrorCode;
};

// The text for an I/O error code: "File not found" for 2, "I/O error 32" for 32.
std::string IOErrorText(int Code);

// The error of a file too large to be read, under the system's own code for
// it (EFBIG on POSIX systems).
EInOutError FileTooLargeError();
