#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The CRC-32 that RAR archives carry (the zlib polynomial), of Bytes, going on
// from Crc, the CRC of the bytes before them.
uint32_t Crc32(std::string_view Bytes, uint32_t Crc = 0);
