#include "tests/differential/Mutations.h"

#include "tests/differential/ArchiveHeaders.h"

#include <cstdio>
#include <iterator>

namespace {

// A number below Count. Not std::uniform_int_distribution, whose numbers
// differ between standard libraries: the cases must be the same everywhere.
size_t Below(std::mt19937& Random, size_t Count) {
    return Random() % Count;
}

std::string Hex(size_t Value) {
    char Text[32];
    snprintf(Text, sizeof Text, "0x%zx", Value);
    return Text;
}

// A header picked from the whole set, every header as likely as any other.
struct TPicked {
    TVolume* Volume;
    THeader Header;

    std::string Where() const {
        return Volume->Name + ", " + (Header.File ? "file header " + Header.Name : "header") +
               " at " + Hex(Header.Start);
    }
};

template <typename TFilter>
std::optional<TPicked> PickHeader(std::vector<TVolume>& Volumes, std::mt19937& Random,
                                  TFilter Wanted) {
    std::vector<TPicked> All;
    for (TVolume& Volume : Volumes)
        for (const THeader& Header : ReadHeaders(Volume.Bytes))
            if (Wanted(Header))
                All.push_back({&Volume, Header});
    if (All.empty())
        return std::nullopt;
    return All[Below(Random, All.size())];
}

bool AnyHeader(const THeader&) {
    return true;
}

std::optional<std::string> Unchanged(std::vector<TVolume>&, unsigned, std::mt19937&) {
    return "none";
}

// One bit of a header's bytes after its checksum; the checksum is made right
// again when FixCrc is set.
std::optional<std::string> FlipHeaderBit(std::vector<TVolume>& Volumes, std::mt19937& Random,
                                         bool FixCrc) {
    auto Picked = PickHeader(Volumes, Random, AnyHeader);
    if (!Picked)
        return std::nullopt;
    const THeader& Header = Picked->Header;
    size_t At = Header.Checked + Below(Random, Header.HeaderEnd - Header.Checked);
    unsigned Bit = Below(Random, 8);
    Picked->Volume->Bytes[At] ^= static_cast<char>(1u << Bit);
    if (FixCrc)
        FixHeaderCrc(Picked->Volume->Bytes, Header);
    return Picked->Where() + ": bit " + std::to_string(Bit) + " of byte " + Hex(At) +
           (FixCrc ? ", checksum fixed" : ", checksum stale");
}

std::optional<std::string> FlipHeaderBitStaleCrc(std::vector<TVolume>& Volumes, unsigned,
                                                 std::mt19937& Random) {
    return FlipHeaderBit(Volumes, Random, false);
}

std::optional<std::string> FlipHeaderBitFixedCrc(std::vector<TVolume>& Volumes, unsigned,
                                                 std::mt19937& Random) {
    return FlipHeaderBit(Volumes, Random, true);
}

// Cuts one volume short: at the start of a header, inside a header, or at
// any byte, by turns.
std::optional<std::string> Truncate(std::vector<TVolume>& Volumes, unsigned Variant,
                                    std::mt19937& Random) {
    size_t Cut = 0;
    TVolume* Volume = nullptr;
    if (Variant % 3 == 2) {
        Volume = &Volumes[Below(Random, Volumes.size())];
        Cut = 1 + Below(Random, Volume->Bytes.size() - 1);
    } else {
        auto Picked = PickHeader(Volumes, Random, AnyHeader);
        if (!Picked)
            return std::nullopt;
        Volume = Picked->Volume;
        const THeader& Header = Picked->Header;
        Cut = Variant % 3 == 0
                  ? Header.Start
                  : Header.Start + 1 + Below(Random, Header.HeaderEnd - Header.Start - 1);
    }
    std::string Whole = std::to_string(Volume->Bytes.size());
    Volume->Bytes.resize(Cut);
    return Volume->Name + " cut to " + std::to_string(Cut) + " of " + Whole + " bytes";
}

// How a name is edited: one byte becomes another letter, a slash or a NUL.
struct TNameEdit {
    const char* Name;
    bool Letter;
    char Byte;
    bool FixCrc;
};
const TNameEdit NameEdits[] = {
    {"another letter", true, 0, true},
    {"a slash", false, '/', true},
    {"a NUL", false, '\0', true},
    {"another letter", true, 0, false},
};

std::optional<std::string> EditName(std::vector<TVolume>& Volumes, unsigned Variant,
                                    std::mt19937& Random) {
    auto Picked = PickHeader(
        Volumes, Random, [](const THeader& Header) { return Header.File && !Header.Name.empty(); });
    if (!Picked)
        return std::nullopt;
    const THeader& Header = Picked->Header;
    const TNameEdit& Edit = NameEdits[Variant % std::size(NameEdits)];
    size_t At = Header.NameAt + Below(Random, Header.Name.size());
    char Byte = Edit.Byte;
    if (Edit.Letter) {
        Byte = static_cast<char>('a' + Below(Random, 26));
        if (Byte == Picked->Volume->Bytes[At])
            Byte = Byte == 'z' ? 'a' : static_cast<char>(Byte + 1);
    }
    Picked->Volume->Bytes[At] = Byte;
    if (Edit.FixCrc)
        FixHeaderCrc(Picked->Volume->Bytes, Header);
    return Picked->Where() + ": name byte " + Hex(At) + " made " + Edit.Name + " (" +
           Hex(static_cast<unsigned char>(Byte)) + ")" +
           (Edit.FixCrc ? ", checksum fixed" : ", checksum stale");
}

// One bit of a flag field of a header, with the checksum made right again,
// so the library takes the header as it now reads.
std::optional<std::string> EditFlags(std::vector<TVolume>& Volumes, unsigned,
                                     std::mt19937& Random) {
    auto Picked =
        PickHeader(Volumes, Random, [](const THeader& Header) { return !Header.Flags.empty(); });
    if (!Picked)
        return std::nullopt;
    const THeader& Header = Picked->Header;
    const TFlagField& Field = Header.Flags[Below(Random, Header.Flags.size())];
    unsigned Bit = Below(Random, Field.Bits);
    size_t At = Field.At + Bit / 8;
    Picked->Volume->Bytes[At] ^= static_cast<char>(1u << (Bit % 8));
    FixHeaderCrc(Picked->Volume->Bytes, Header);
    return Picked->Where() + ": bit " + std::to_string(Bit) + " of the flags at " + Hex(Field.At) +
           ", checksum fixed";
}

// The Variant-th volume after the first goes missing.
std::optional<std::string> DropVolume(std::vector<TVolume>& Volumes, unsigned Variant,
                                      std::mt19937&) {
    if (Variant + 1 >= Volumes.size())
        return std::nullopt;
    std::string Name = Volumes[Variant + 1].Name;
    Volumes.erase(Volumes.begin() + Variant + 1);
    return Name + " missing";
}

} // namespace

const std::vector<TMutationKind> MutationKinds = {
    {"none", 1, Unchanged},
    {"header bit flip, checksum stale", 10, FlipHeaderBitStaleCrc},
    {"header bit flip, checksum fixed", 6, FlipHeaderBitFixedCrc},
    {"truncation", 6, Truncate},
    {"name edit", 6, EditName},
    {"flag edit", 6, EditFlags},
    {"volume dropped", 4, DropVolume},
};
