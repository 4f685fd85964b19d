#pragma once

// Reads the block layout of an archive in the RAR 5 format (as rar writes it
// today), so tests can cut an archive at a block boundary or change a field of
// a header and make its checksum right again. Archives with encrypted headers
// are read only up to their encryption header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One record of a header's extra area.
struct TRar5Extra {
    uint64_t Type = 0;
    // Offset in the archive of the record's data, just after its type.
    size_t Data = 0;
    size_t Size = 0;
};

struct TRar5Block {
    enum : uint64_t {
        MainBlock = 1,
        FileBlock = 2,
        ServiceBlock = 3,
        CryptBlock = 4,
        EndBlock = 5
    };
    enum : uint64_t { ExtraCrypt = 1 };

    uint64_t Type = 0;
    // Offsets in the archive: the header's CRC32, the end of the header, and
    // the end of the block's data (equal to HeaderEnd when it has none).
    size_t Start = 0;
    size_t HeaderEnd = 0;
    size_t End = 0;
    // The name of a file or service block, and its offset in the archive.
    std::string Name;
    size_t NameAt = 0;
    // Offsets in the archive of the header's flag fields (each a number of
    // one byte or more): the block's flags, then a file or service block's
    // file flags and compression information, the main block's archive flags
    // or the end block's flags.
    std::vector<size_t> FlagFields;
    std::vector<TRar5Extra> Extras;

    // The extra record of the given type; nullptr when there is none.
    const TRar5Extra* Extra(uint64_t ExtraType) const;
};

// The blocks of Bytes in order, after the signature. Throws
// std::runtime_error when Bytes is not a RAR 5 archive whose blocks can be read.
std::vector<TRar5Block> ReadRar5Blocks(const std::string& Bytes);

// The block of the file entry named Name; throws std::runtime_error when there
// is none.
TRar5Block FindRar5File(const std::string& Bytes, const std::string& Name);

// Writes the right CRC32 into the header of Block after its bytes changed.
void FixRar5HeaderCrc(std::string& Bytes, const TRar5Block& Block);
