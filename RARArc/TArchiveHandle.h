#pragma once

#include "RARArc/RARArc.h"

#include <utility>

// Owns one open archive handle of the library and closes it when it goes, so
// every way out of an archive operation releases the handle.
class TArchiveHandle {
public:
    TArchiveHandle(const TUnRARLibrary& Library, void* Handle)
        : FLibrary(Library), FHandle(Handle) {}
    ~TArchiveHandle() { Close(); }
    TArchiveHandle(const TArchiveHandle&) = delete;
    TArchiveHandle& operator=(const TArchiveHandle&) = delete;

    void* Get() const { return FHandle; }
    // Gives the handle up unclosed, to an owner that takes it over.
    void* Release() { return std::exchange(FHandle, nullptr); }
    // Closes the handle now; later calls and the destructor do nothing.
    void Close() {
        if (FHandle)
            FLibrary.CloseArchive(FHandle);
        FHandle = nullptr;
    }

private:
    const TUnRARLibrary& FLibrary;
    void* FHandle;
};
