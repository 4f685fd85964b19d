#pragma once

#include "RARArc/RARArc.h"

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
