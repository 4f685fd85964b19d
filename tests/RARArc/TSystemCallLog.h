#pragma once

// Records the system calls that a piece of code makes to look at files
// (read, lseek, ioctl, access, the stat family, openat), for tests of what
// an extraction costs in calls for each entry. The code runs in a child
// process under a seccomp filter that hands each such call to a thread of
// the child, which writes it down and lets it go on unchanged.

#include <functional>
#include <string>
#include <vector>

struct TSystemCall {
    // "read", "lseek", "ioctl", "access", "stat" (any of the family) or "openat".
    std::string Kind;
    // The file descriptor of read, lseek and ioctl; -1 for the others.
    long Fd = -1;
    // The request of ioctl.
    unsigned long Request = 0;
    // The path of the calls that take one, as the code passed it.
    std::string Path;
};

struct TSystemCallLog {
    // False when the system lets no process hand its calls to another
    // thread (no seccomp user notification); Why then says what failed.
    bool Available = false;
    std::string Why;
    // What Body returned, and the calls it made, in order.
    std::string Result;
    std::vector<TSystemCall> Calls;
};

// Runs Body in a child process and records its calls of the kinds above.
// Body must not rely on gtest assertions (they stay in the child): what it
// wants checked it puts in its result.
TSystemCallLog RecordSystemCalls(const std::function<std::string()>& Body);
