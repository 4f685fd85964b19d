/*
 * Computes CRC-32 one byte at a time from a 256-entry table built on first use. Inverting before
 * and after lets a call go on from an earlier result.
 */
#include "tests/support/Crc32.h"

#include <array>

uint32_t Crc32(std::string_view Bytes, uint32_t Crc) {
    static const auto Table = [] {
        std::array<uint32_t, 256> Made;
        for (uint32_t I = 0; I < 256; ++I) {
            uint32_t C = I;
            for (int K = 0; K < 8; ++K)
                C = (C & 1) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
            Made[I] = C;
        }
        return Made;
    }();
    Crc = ~Crc;
    for (unsigned char Byte : Bytes)
        Crc = Table[(Crc ^ Byte) & 0xff] ^ (Crc >> 8);
    return ~Crc;
}
