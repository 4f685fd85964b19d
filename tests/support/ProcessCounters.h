#pragma once

// What the kernel has counted for this process so far, so that a test can
// measure what an operation costs by the difference before and after it.

#include <cstddef>
#include <cstdint>

// Bytes that read calls of any thread returned, and the number of those calls
// (rchar and syscr of /proc/self/io). Reading the counters adds a few calls
// and their own text, some 150 bytes.
struct TReadCounts {
    uint64_t Bytes = 0;
    uint64_t Calls = 0;
};
TReadCounts ReadsSoFar();

// The threads the process has now, its own included (/proc/self/task).
size_t ThreadCount();
