#include "tests/support/Rar5Writer.h"

#include "tests/support/Crc32.h"

#include <cstdint>

namespace {

enum : uint64_t { MainBlock = 1, FileBlock = 2, EndBlock = 5 };
enum : uint64_t { HeaderHasData = 0x0002, FileIsFolder = 0x0001, FileHasCrc = 0x0004 };
constexpr uint64_t MethodNormal = 3;
constexpr uint64_t HostWindows = 0;
constexpr uint64_t AttrArchive = 0x20;
constexpr uint64_t AttrFolder = 0x10;

// A number of 7 bits a byte, lowest first, the top bit set in all but the
// last byte.
void PutNumber(std::string& To, uint64_t Value) {
    do {
        const uint8_t Low = Value & 0x7f;
        Value >>= 7;
        To.push_back(static_cast<char>(Value ? Low | 0x80 : Low));
    } while (Value);
}

void Put32(std::string& To, uint32_t Value) {
    for (int Byte = 0; Byte < 4; ++Byte)
        To.push_back(static_cast<char>(Value >> (8 * Byte)));
}

// A block: the header's CRC32 and size, then Body (type, flags, fields).
std::string Block(const std::string& Body) {
    std::string Sized;
    PutNumber(Sized, Body.size());
    Sized += Body;
    std::string Out;
    Put32(Out, Crc32(Sized));
    return Out + Sized;
}

std::string ArchiveStart() {
    std::string Archive("Rar!\x1a\x07\x01\x00", 8);
    std::string Main;
    PutNumber(Main, MainBlock);
    PutNumber(Main, 0); // header flags
    PutNumber(Main, 0); // archive flags
    return Archive + Block(Main);
}

std::string ArchiveEnd() {
    std::string End;
    PutNumber(End, EndBlock);
    PutNumber(End, 0); // header flags
    PutNumber(End, 0); // end of archive flags
    return Block(End);
}

// A file block without its data: an entry of Unpacked's size and checksum
// whose data, PackedSize bytes, follows; a folder has neither.
std::string FileBlockHeader(const std::string& Name, size_t PackedSize, const std::string& Unpacked,
                            uint64_t Compression, bool Folder) {
    std::string File;
    PutNumber(File, FileBlock);
    PutNumber(File, Folder ? uint64_t(0) : uint64_t(HeaderHasData));
    if (!Folder)
        PutNumber(File, PackedSize);
    PutNumber(File, Folder ? uint64_t(FileIsFolder) : uint64_t(FileHasCrc));
    PutNumber(File, Unpacked.size());
    PutNumber(File, Folder ? AttrFolder : AttrArchive);
    if (!Folder)
        Put32(File, Crc32(Unpacked));
    PutNumber(File, Compression);
    PutNumber(File, HostWindows);
    PutNumber(File, Name.size());
    return Block(File + Name);
}

} // namespace

std::string Rar5StoredArchive(const std::vector<TRar5Entry>& Entries) {
    std::string Archive = ArchiveStart();
    // Version 0 (RAR 5), stored.
    for (const TRar5Entry& Entry : Entries)
        Archive += FileBlockHeader(Entry.Name, Entry.Data.size(), Entry.Data, 0, Entry.Folder) +
                   Entry.Data;
    return Archive + ArchiveEnd();
}

std::string Rar5Archive(const std::string& Name, const std::string& Packed,
                        const std::string& Unpacked, unsigned DictionaryLog) {
    // Version 0 (RAR 5), not solid, the method and the dictionary size.
    const uint64_t Compression = MethodNormal << 7 | static_cast<uint64_t>(DictionaryLog) << 10;
    return ArchiveStart() + FileBlockHeader(Name, Packed.size(), Unpacked, Compression, false) +
           Packed + ArchiveEnd();
}
