/*
 * Takes kernel counters of this process from /proc, for before-and-after comparisons in tests.
 */
#include "tests/support/ProcessCounters.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// Reads name-value pairs; an unopened file or a missing field reaches the throw below.
TReadCounts ReadsSoFar() {
    std::ifstream In("/proc/self/io");
    TReadCounts Counts;
    bool HaveBytes = false, HaveCalls = false;
    std::string Field;
    uint64_t Value;
    while (In >> Field >> Value) {
        if (Field == "rchar:") {
            Counts.Bytes = Value;
            HaveBytes = true;
        } else if (Field == "syscr:") {
            Counts.Calls = Value;
            HaveCalls = true;
        }
    }
    if (!HaveBytes || !HaveCalls)
        throw std::runtime_error("/proc/self/io gives no read counts here");
    return Counts;
}

// The iterator skips . and .., so each entry is one thread.
size_t ThreadCount() {
    std::filesystem::directory_iterator Tasks("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(Tasks), end(Tasks)));
}
