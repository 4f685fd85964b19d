/*
 * Walks a RAR 5 archive in memory from past its signature; each header is a CRC32, a
 * variable-length size, then type, flags and optional extra-area and data sizes, with the data
 * after it. TReader keeps every read inside one header, so damaged sizes throw. Per block it
 * records the offsets of flag fields, name and extra records for tests that edit a header and call
 * FixRar5HeaderCrc.
 */
#include "tests/support/Rar5Blocks.h"

#include "tests/support/Crc32.h"

#include <stdexcept>

namespace {

const std::string Signature("Rar!\x1a\x07\x01\x00", 8);

enum : uint64_t { HasExtra = 0x0001, HasData = 0x0002 };
enum : uint64_t { FileHasTime = 0x0002, FileHasCrc = 0x0004 };

// Reads the fields of a header that ends at End.
class TReader {
public:
    TReader(const std::string& Bytes, size_t At, size_t End) : FBytes(Bytes), FAt(At), FEnd(End) {}

    // Seven bits a byte, lowest first; a clear top bit ends the number. Bytes 0x81 0x01 give 1 +
    // (1 << 7) = 129. More than ten bytes throws.
    uint64_t VInt() {
        uint64_t Value = 0;
        for (int Shift = 0; Shift < 64; Shift += 7) {
            uint8_t Byte = Next();
            Value |= uint64_t(Byte & 0x7f) << Shift;
            if (!(Byte & 0x80))
                return Value;
        }
        throw std::runtime_error("RAR 5 header: a number longer than 64 bits");
    }
    void Skip(size_t Count) {
        if (Count > FEnd - FAt)
            throw std::runtime_error("RAR 5 header: a field runs past the header");
        FAt += Count;
    }
    std::string Text(size_t Count) {
        size_t From = FAt;
        Skip(Count);
        return FBytes.substr(From, Count);
    }
    size_t At() const { return FAt; }

private:
    uint8_t Next() {
        if (FAt >= FEnd)
            throw std::runtime_error("RAR 5 header: a field runs past the header");
        return static_cast<uint8_t>(FBytes[FAt++]);
    }

    const std::string& FBytes;
    size_t FAt;
    size_t FEnd;
};

} // namespace

const TRar5Extra* TRar5Block::Extra(uint64_t ExtraType) const {
    for (const TRar5Extra& Record : Extras)
        if (Record.Type == ExtraType)
            return &Record;
    return nullptr;
}

std::vector<TRar5Block> ReadRar5Blocks(const std::string& Bytes) {
    if (Bytes.compare(0, Signature.size(), Signature) != 0)
        throw std::runtime_error("not a RAR 5 archive");
    std::vector<TRar5Block> Blocks;
    size_t At = Signature.size();
    while (At < Bytes.size()) {
        TRar5Block Block;
        Block.Start = At;
        // Starts after the 4-byte CRC32 and may run to the archive's end, since the header's end
        // is known only after this number.
        TReader Size(Bytes, At + 4, Bytes.size());
        uint64_t HeaderSize = Size.VInt();
        if (HeaderSize > Bytes.size() - Size.At())
            throw std::runtime_error("RAR 5 header runs past the end of the archive");
        Block.HeaderEnd = Size.At() + HeaderSize;

        TReader Header(Bytes, Size.At(), Block.HeaderEnd);
        Block.Type = Header.VInt();
        // Offset of the block flags, recorded before reading them so tests can rewrite that number
        // in place.
        Block.FlagFields.push_back(Header.At());
        uint64_t Flags = Header.VInt();
        uint64_t ExtraSize = (Flags & HasExtra) ? Header.VInt() : 0;
        uint64_t DataSize = (Flags & HasData) ? Header.VInt() : 0;
        if (ExtraSize > HeaderSize || DataSize > Bytes.size() - Block.HeaderEnd)
            throw std::runtime_error("RAR 5 header with sizes past the end of the archive");
        Block.End = Block.HeaderEnd + DataSize;

        if (Block.Type == TRar5Block::FileBlock || Block.Type == TRar5Block::ServiceBlock) {
            Block.FlagFields.push_back(Header.At());
            uint64_t FileFlags = Header.VInt();
            Header.VInt(); // unpacked size
            Header.VInt(); // attributes
            // The modification time and the data CRC32 are fixed 4-byte fields, present only when
            // their file flags say so.
            Header.Skip((FileFlags & FileHasTime ? 4 : 0) + (FileFlags & FileHasCrc ? 4 : 0));
            Block.FlagFields.push_back(Header.At());
            Header.VInt(); // compression
            Header.VInt(); // host system
            uint64_t NameSize = Header.VInt();
            Block.NameAt = Header.At();
            Block.Name = Header.Text(NameSize);
        } else if (Block.Type == TRar5Block::MainBlock || Block.Type == TRar5Block::EndBlock) {
            Block.FlagFields.push_back(Header.At());
        }
        // The extra area is the last ExtraSize bytes of the header; each record is a size, then a
        // type, then data, where the size covers the type and data but not itself.
        TReader Extra(Bytes, Block.HeaderEnd - ExtraSize, Block.HeaderEnd);
        while (Extra.At() < Block.HeaderEnd) {
            TRar5Extra Record;
            uint64_t RecordSize = Extra.VInt();
            size_t RecordStart = Extra.At();
            Record.Type = Extra.VInt();
            Record.Data = Extra.At();
            // Skips what the size leaves after the type; a record longer than the area throws in
            // Skip.
            Extra.Skip(RecordSize - (Record.Data - RecordStart));
            Record.Size = Extra.At() - Record.Data;
            Block.Extras.push_back(Record);
        }

        Blocks.push_back(Block);
        At = Block.End;
        // Headers after an encryption header are encrypted, and bytes past the end block are not
        // read, so the walk stops at either.
        if (Block.Type == TRar5Block::CryptBlock || Block.Type == TRar5Block::EndBlock)
            break;
    }
    return Blocks;
}

TRar5Block FindRar5File(const std::string& Bytes, const std::string& Name) {
    for (const TRar5Block& Block : ReadRar5Blocks(Bytes))
        if (Block.Type == TRar5Block::FileBlock && Block.Name == Name)
            return Block;
    throw std::runtime_error("no entry " + Name + " in the RAR 5 archive");
}

void FixRar5HeaderCrc(std::string& Bytes, const TRar5Block& Block) {
    // Covers the header from its size number to HeaderEnd, written little-endian into the four
    // bytes at Start.
    uint32_t Crc =
        Crc32(std::string_view(Bytes).substr(Block.Start + 4, Block.HeaderEnd - Block.Start - 4));
    for (int I = 0; I < 4; ++I)
        Bytes[Block.Start + I] = static_cast<char>((Crc >> (8 * I)) & 0xff);
}
