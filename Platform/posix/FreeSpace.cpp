#include "Platform/FreeSpace.h"

#include <sys/statvfs.h>

// The blocks free to unprivileged users: what the user sees fill up.
bool FreeSpaceOf(const std::string& Path, std::uint64_t& Bytes) {
    struct statvfs Info;
    if (statvfs(Path.c_str(), &Info) != 0)
        return false;
    Bytes = std::uint64_t(Info.f_bavail) * Info.f_frsize;
    return true;
}
