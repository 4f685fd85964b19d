#pragma once

#include "Platform/IOError.h"

// The I/O error for an errno value: ENOENT is code 2 "File not found", EACCES
// code 5 "File access denied", and so on; an errno without a code of its own
// reads "I/O error <errno>", so EIO never shows a text that does not mean it.
EInOutError IOErrorFromErrno(int Errno);

// Raises the I/O error for an errno value.
[[noreturn]] void RaiseIOError(int Errno);
