#include "Platform/FreeSpace.h"

#include "Platform/WideText.h"

#include <windows.h>

// What is free to this user, with quotas taken into account.
bool FreeSpaceOf(const std::string& Path, std::uint64_t& Bytes) {
    ULARGE_INTEGER Available;
    if (!GetDiskFreeSpaceExW(Widen(Path).c_str(), &Available, nullptr, nullptr))
        return false;
    Bytes = Available.QuadPart;
    return true;
}
