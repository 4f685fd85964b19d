/*
 * Walks a RAR 4 archive in memory block by block from just past its signature, each block's End
 * giving the next start, and checks every size against the bytes left so a truncated or damaged
 * archive throws. FixRar4HeaderCrc rechecksums a header edited in place, using the offsets
 * ReadRar4Blocks recorded.
 */
#include "tests/support/Rar4Blocks.h"

#include "tests/support/Crc32.h"

#include <algorithm>
#include <stdexcept>

namespace {

const std::string Signature("Rar!\x1a\x07\x00", 7);

enum : uint16_t { LongBlock = 0x8000, FileLargeSizes = 0x0100 };

// The fixed fields of a file header, before its name.
constexpr size_t FileFieldsSize = 32;
constexpr size_t LargeSizesSize = 8;

// Little-endian read of Size bytes at At: 0x34 0x12 gives 0x1234. Callers check the bounds first.
uint32_t Get(const std::string& Bytes, size_t At, int Size) {
    uint32_t Value = 0;
    for (int I = Size - 1; I >= 0; --I)
        Value = (Value << 8) | static_cast<uint8_t>(Bytes[At + I]);
    return Value;
}

} // namespace

std::vector<TRar4Block> ReadRar4Blocks(const std::string& Bytes) {
    if (Bytes.compare(0, Signature.size(), Signature) != 0)
        throw std::runtime_error("not a RAR 4 archive");
    std::vector<TRar4Block> Blocks;
    size_t At = Signature.size();
    while (At < Bytes.size()) {
        TRar4Block Block;
        Block.Start = At;
        if (Bytes.size() - At < 7)
            throw std::runtime_error("RAR 4 header runs past the end of the archive");
        Block.Type = static_cast<uint8_t>(Bytes[At + 2]);
        const uint32_t Flags = Get(Bytes, At + TRar4Block::FlagsOffset, 2);
        const uint32_t HeaderSize = Get(Bytes, At + 5, 2);
        const bool FileLike =
            Block.Type == TRar4Block::FileBlock || Block.Type == TRar4Block::ServiceBlock;
        // File and service headers need the 32 fixed bytes that hold the name length at 26.
        if (HeaderSize < (FileLike ? FileFieldsSize : 7) || HeaderSize > Bytes.size() - At)
            throw std::runtime_error("RAR 4 header of a size that does not fit");
        Block.HeaderEnd = At + HeaderSize;

        // File-like blocks always carry their data size; other blocks only
        // with the long-block flag.
        uint64_t DataSize = (FileLike || (Flags & LongBlock)) ? Get(Bytes, At + 7, 4) : 0;
        if (FileLike) {
            const size_t NameSize = Get(Bytes, At + 26, 2);
            // The large-sizes flag adds the data size's high 32 bits at offset 32, moving the name
            // 8 bytes on.
            Block.NameAt = At + FileFieldsSize + (Flags & FileLargeSizes ? LargeSizesSize : 0);
            if (Flags & FileLargeSizes)
                DataSize |= uint64_t(Get(Bytes, At + FileFieldsSize, 4)) << 32;
            // When NameAt is past the header (large sizes in a header under 40 bytes) the room is
            // 0, so any nonempty name throws.
            if (NameSize > Block.HeaderEnd - std::min(Block.NameAt, Block.HeaderEnd))
                throw std::runtime_error("RAR 4 name runs past its header");
            Block.Name = Bytes.substr(Block.NameAt, NameSize);
        }
        if (DataSize > Bytes.size() - Block.HeaderEnd)
            throw std::runtime_error("RAR 4 block with data past the end of the archive");
        Block.End = Block.HeaderEnd + DataSize;

        Blocks.push_back(Block);
        At = Block.End;
        // Bytes after the end block are never read; without one, reading stops at the end of
        // Bytes.
        if (Block.Type == TRar4Block::EndBlock)
            break;
    }
    return Blocks;
}

void FixRar4HeaderCrc(std::string& Bytes, const TRar4Block& Block) {
    uint32_t Crc =
        Crc32(std::string_view(Bytes).substr(Block.Start + 2, Block.HeaderEnd - Block.Start - 2));
    Bytes[Block.Start] = static_cast<char>(Crc & 0xff);
    Bytes[Block.Start + 1] = static_cast<char>((Crc >> 8) & 0xff);
}
