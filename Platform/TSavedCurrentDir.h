#pragma once

#include <cstdint>

// Remembers the current directory by a handle, so that the way back works even
// when the folder's path has grown too long or the folder was removed.
class TSavedCurrentDir {
public:
    // Raises EInOutError when the current directory cannot be opened.
    TSavedCurrentDir();
    ~TSavedCurrentDir();
    TSavedCurrentDir(const TSavedCurrentDir&) = delete;
    TSavedCurrentDir& operator=(const TSavedCurrentDir&) = delete;

    // Makes the remembered folder the current directory again and keeps it as
    // its volume's current folder; raises EInOutError on failure.
    void Restore();

private:
    // The system's handle of the folder.
    std::intptr_t FHandle;
};
