#pragma once

#include "Platform/IOError.h"

// The I/O error for a system error code (GetLastError): the error table's
// codes are the system's own (2 "File not found", 3, 4, 5 "File access
// denied"); a full disk (ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL) is 101
// "Disk full". Any other code reads "I/O error <code>", also where its number
// is one of the table's own texts (100, 101, 106) that do not mean it.
EInOutError IOErrorFromSystem(unsigned long Code);

// Raises the I/O error for a system error code.
[[noreturn]] void RaiseSystemError(unsigned long Code);

// Raises the I/O error for the calling thread's last system error.
[[noreturn]] void RaiseLastSystemError();
