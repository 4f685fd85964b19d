#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file opened for reading only, so that files on read-only media can be
// read. Every failure of open, read or close raises EInOutError.
class TReadOnlyFile {
public:
    // Opens Name (relative to the current directory or absolute). A FIFO of
    // the name does not block waiting for a writer.
    explicit TReadOnlyFile(const std::string& Name);
    // Closes the file if Close was not called, ignoring any failure.
    ~TReadOnlyFile();
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

    // Reads up to Size bytes into Buffer; the number read, 0 at the end.
    size_t Read(char* Buffer, size_t Size);
    void Close();

private:
    // The system's handle of the file; -1 once closed.
    std::intptr_t FHandle = -1;
};
