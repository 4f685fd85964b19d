/*
 * Builds stored RAR 4 archives in memory and writes them to disk. WriteRar4 first fills one string
 * per volume with file blocks, splitting an entry wherever the current volume's room runs out,
 * then wraps each string with the signature, a main header, the comment in the first volume only
 * and an end header. Every header goes through Block, which sets its size and CRC16.
 */
#include "tests/support/Rar4Writer.h"

#include "tests/support/Crc32.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

enum : uint8_t { MainHead = 0x73, FileHead = 0x74, SubHead = 0x7a, EndHead = 0x7b };
enum : uint16_t {
    MainVolume = 0x0001,
    MainFirstVolume = 0x0100,
    FileSplitBefore = 0x0001,
    FileSplitAfter = 0x0002,
    FileDirectory = 0x00e0,
    FileUnicode = 0x0200,
    LongBlock = 0x8000,
    EndNextVolume = 0x0001,
};
constexpr uint8_t HostWindows = 2;
constexpr uint8_t Version29 = 29;
constexpr uint8_t MethodStored = 0x30;
constexpr uint32_t AttrArchive = 0x20;
constexpr uint32_t AttrDirectory = 0x10;
// 2020-06-15 12:30:00 in DOS form.
constexpr uint32_t DosTime = (40u << 25) | (6u << 21) | (15u << 16) | (12u << 11) | (30u << 5);

void Put16(std::string& To, uint32_t Value) {
    To.push_back(static_cast<char>(Value & 0xff));
    To.push_back(static_cast<char>((Value >> 8) & 0xff));
}

void Put32(std::string& To, uint32_t Value) {
    Put16(To, Value & 0xffff);
    Put16(To, Value >> 16);
}

// A block header: CRC16 of the rest of the header, type, flags, size, Body.
std::string Block(uint8_t Type, uint16_t Flags, const std::string& Body) {
    std::string Header;
    Header.push_back(static_cast<char>(Type));
    Put16(Header, Flags);
    // The header size counts the seven fixed bytes plus Body; data after the header is not
    // counted.
    Put16(Header, static_cast<uint32_t>(Body.size() + 7));
    Header += Body;
    std::string Whole;
    // The 16-bit checksum is the CRC32 truncated to its low half.
    Put16(Whole, Crc32(Header) & 0xffff);
    return Whole + Header;
}

// The header of a file-like block (an entry or a service block such as the
// archive comment), followed by its data.
std::string FileBlock(uint8_t Type, uint16_t Flags, const std::string& Name, uint32_t UnpSize,
                      uint32_t Crc, uint32_t Attr, const std::string& Data) {
    // Body fields in order: data size, unpacked size, host, checksum, time, version, method, name
    // length, attributes, name; LongBlock is always set so the data size is read.
    std::string Body;
    Put32(Body, static_cast<uint32_t>(Data.size()));
    Put32(Body, UnpSize);
    Body.push_back(static_cast<char>(HostWindows));
    Put32(Body, Crc);
    Put32(Body, DosTime);
    Body.push_back(static_cast<char>(Version29));
    Body.push_back(static_cast<char>(MethodStored));
    Put16(Body, static_cast<uint32_t>(Name.size()));
    Put32(Body, Attr);
    Body += Name;
    return Block(Type, Flags | LongBlock, Body) + Data;
}

// Volume 0 keeps Path; volume N replaces ".rar" with ".r" and N-1 padded to two digits, so a.rar,
// a.r00, ..., a.r09, a.r10.
std::string VolumeName(const std::string& Path, size_t Index) {
    if (Index == 0)
        return Path;
    std::string Base = Path.substr(0, Path.size() - 4);
    std::string Number = std::to_string(Index - 1);
    return Base + ".r" + (Number.size() < 2 ? "0" : "") + Number;
}

bool IsAscii(const std::string& Text) {
    for (unsigned char C : Text)
        if (C >= 0x80)
            return false;
    return true;
}

} // namespace

std::vector<std::string> WriteRar4(const std::string& Path, const std::vector<TRar4Entry>& Entries,
                                   const TRar4Options& Options) {
    if (Path.size() < 4 || Path.substr(Path.size() - 4) != ".rar")
        throw std::runtime_error("a RAR 4 archive name ends in .rar: " + Path);
    const bool Volumes = Options.VolumeData != 0;

    // Volume contents, each without its end block.
    std::vector<std::string> Parts(1);
    // Entry data the current volume can still take; without volumes it is SIZE_MAX and never
    // reduced. It carries over between entries, so the next entry starts in the space left.
    size_t Room = Volumes ? Options.VolumeData : SIZE_MAX;
    auto NextVolume = [&] {
        Parts.emplace_back();
        Room = Options.VolumeData;
    };

    for (const TRar4Entry& Entry : Entries) {
        std::string Name = Entry.Name;
        for (char& C : Name)
            if (C == '/')
                C = '\\';
        // Names with a byte at or above 0x80 get the unicode flag; their bytes are stored as they
        // are.
        uint16_t Flags = IsAscii(Name) ? 0 : FileUnicode;
        if (Entry.Directory) {
            Parts.back() +=
                FileBlock(FileHead, Flags | FileDirectory, Name, 0, 0, AttrDirectory, "");
            continue;
        }
        const uint32_t WholeCrc = Crc32(Entry.Bytes);
        const auto Size = static_cast<uint32_t>(Entry.Bytes.size());
        size_t Done = 0;
        // Runs at least once, so an empty file still gets one block with no data. Example:
        // VolumeData 100 and a 250-byte entry give parts of 100, 100 and 50 bytes in three
        // volumes, flagged split-after, both, and split-before.
        do {
            if (Room == 0)
                NextVolume();
            size_t Piece = std::min(Room, Entry.Bytes.size() - Done);
            std::string Data = Entry.Bytes.substr(Done, Piece);
            uint16_t PartFlags = Flags;
            if (Done > 0)
                PartFlags |= FileSplitBefore;
            if (Done + Piece < Entry.Bytes.size())
                PartFlags |= FileSplitAfter;
            // A part that continues in the next volume carries the checksum of
            // its own data; the last part that of the whole entry.
            uint32_t Crc = (PartFlags & FileSplitAfter) ? Crc32(Data) : WholeCrc;
            Parts.back() += FileBlock(FileHead, PartFlags, Name, Size, Crc, AttrArchive, Data);
            Done += Piece;
            if (Volumes)
                Room -= Piece;
        } while (Done < Entry.Bytes.size());
    }

    std::vector<std::string> Written;
    for (size_t Index = 0; Index < Parts.size(); ++Index) {
        std::string Archive = "Rar!\x1a\x07\x00";
        // The literal's last byte is a zero, where the constructor from a C string stops; resizing
        // to seven adds it back.
        Archive.resize(7);
        uint16_t MainFlags = Volumes ? MainVolume : 0;
        if (Volumes && Index == 0)
            MainFlags |= MainFirstVolume;
        Archive += Block(MainHead, MainFlags, std::string(6, '\0'));
        // The comment goes only into the first volume, as a service block named CMT holding the
        // comment as its data.
        if (Index == 0 && !Options.Comment.empty())
            Archive += FileBlock(SubHead, 0, "CMT", static_cast<uint32_t>(Options.Comment.size()),
                                 Crc32(Options.Comment), 0, Options.Comment);
        Archive += Parts[Index];
        // Every volume but the last has its end header flagged to say another volume follows.
        Archive += Block(EndHead, Index + 1 < Parts.size() ? EndNextVolume : 0, "");
        std::string Name = VolumeName(Path, Index);
        std::ofstream Out(Name, std::ios::binary);
        Out.write(Archive.data(), static_cast<std::streamsize>(Archive.size()));
        if (!Out)
            throw std::runtime_error("cannot write " + Name);
        Written.push_back(Name);
    }
    return Written;
}
