/*
 * Maps the blocks found by the RAR 4 or RAR 5 block reader, chosen by the RAR 4 signature, into
 * format-neutral THeader records, and rewrites a changed header's checksum with the matching
 * format's fixer.
 */
#include "tests/differential/ArchiveHeaders.h"

#include "tests/support/Rar4Blocks.h"
#include "tests/support/Rar5Blocks.h"

#include <stdexcept>

namespace {

// A RAR 5 flag field is a number of seven bits a byte; flipping bit 7 would
// make it longer.
constexpr unsigned Rar5FlagBits = 7;
// A RAR 4 flag field is two fixed bytes, so all 16 of its bits may be flipped.
constexpr unsigned Rar4FlagBits = 16;

std::vector<THeader> Rar4Headers(const std::string& Volume) {
    std::vector<THeader> Headers;
    for (const TRar4Block& Block : ReadRar4Blocks(Volume)) {
        // The checked bytes start after RAR 4's two-byte header CRC.
        THeader Header{Block.Start,
                       Block.Start + 2,
                       Block.HeaderEnd,
                       Block.End,
                       Block.Type == TRar4Block::FileBlock,
                       Block.Name,
                       Block.NameAt,
                       {}};
        Header.Flags.push_back({Block.Start + TRar4Block::FlagsOffset, Rar4FlagBits});
        Headers.push_back(Header);
    }
    return Headers;
}

std::vector<THeader> Rar5Headers(const std::string& Volume) {
    std::vector<THeader> Headers;
    for (const TRar5Block& Block : ReadRar5Blocks(Volume)) {
        // RAR 5 headers begin with a four-byte CRC32.
        THeader Header{Block.Start,
                       Block.Start + 4,
                       Block.HeaderEnd,
                       Block.End,
                       Block.Type == TRar5Block::FileBlock,
                       Block.Name,
                       Block.NameAt,
                       {}};
        for (size_t At : Block.FlagFields)
            Header.Flags.push_back({At, Rar5FlagBits});
        Headers.push_back(Header);
    }
    return Headers;
}

} // namespace

bool IsRar4(const std::string& Volume) {
    // Only the seven-byte RAR 4 signature is tested; any other volume goes to the RAR 5 reader.
    return Volume.starts_with(std::string("Rar!\x1a\x07\x00", 7));
}

std::vector<THeader> ReadHeaders(const std::string& Volume) {
    // A runtime_error from either reader yields no headers at all, even where some blocks were
    // read.
    try {
        return IsRar4(Volume) ? Rar4Headers(Volume) : Rar5Headers(Volume);
    } catch (const std::runtime_error&) {
        return {};
    }
}

void FixHeaderCrc(std::string& Volume, const THeader& Header) {
    if (IsRar4(Volume)) {
        // Only Start and HeaderEnd are filled in, the span the fixer is given.
        TRar4Block Block;
        Block.Start = Header.Start;
        Block.HeaderEnd = Header.HeaderEnd;
        FixRar4HeaderCrc(Volume, Block);
    } else {
        TRar5Block Block;
        Block.Start = Header.Start;
        Block.HeaderEnd = Header.HeaderEnd;
        FixRar5HeaderCrc(Volume, Block);
    }
}
