#pragma once

// Reads the block layout of an archive in the RAR 4 format, so tests can cut
// an archive at a block boundary or change a field of a header and make its
// checksum right again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TRar4Block {
    enum : uint8_t { MainBlock = 0x73, FileBlock = 0x74, ServiceBlock = 0x7a, EndBlock = 0x7b };
    // Every header holds its flags, two bytes, at this distance from its start.
    static constexpr size_t FlagsOffset = 3;

    uint8_t Type = 0;
    // Offsets in the archive: the header's CRC16, the end of the header, and
    // the end of the block's data (equal to HeaderEnd when it has none).
    size_t Start = 0;
    size_t HeaderEnd = 0;
    size_t End = 0;
    // The name of a file or service block, and its offset in the archive.
    std::string Name;
    size_t NameAt = 0;
};

// The blocks of Bytes in order, after the signature. Throws
// std::runtime_error when Bytes is not a RAR 4 archive whose blocks can be read.
std::vector<TRar4Block> ReadRar4Blocks(const std::string& Bytes);

// Writes the right CRC16 into the header of Block after its bytes changed.
void FixRar4HeaderCrc(std::string& Bytes, const TRar4Block& Block);
