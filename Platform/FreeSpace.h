#pragma once

#include <cstdint>
#include <string>

// The bytes the user may still write on the volume that holds Path (an
// existing folder); false when the system cannot tell.
bool FreeSpaceOf(const std::string& Path, std::uint64_t& Bytes);
