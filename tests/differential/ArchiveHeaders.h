#pragma once

// The headers of one archive volume, RAR 4 or RAR 5, in one form, so the
// mutations of the differential check need not know the format.

#include <cstddef>
#include <string>
#include <vector>

// A flag field of a header: its offset in the volume and how many of its low
// bits may be flipped without changing the field's length.
struct TFlagField {
    size_t At = 0;
    unsigned Bits = 0;
};

struct THeader {
    // Offsets in the volume: the header's checksum, the first byte after the
    // checksum, the end of the header and the end of the block's data.
    size_t Start = 0;
    size_t Checked = 0;
    size_t HeaderEnd = 0;
    size_t End = 0;
    // File entries (not service blocks such as comments) have a name.
    bool File = false;
    std::string Name;
    size_t NameAt = 0;
    std::vector<TFlagField> Flags;
};

// The headers of Volume in order; none when it is neither format or cannot
// be read (an archive with encrypted headers shows only its first ones).
std::vector<THeader> ReadHeaders(const std::string& Volume);

// Writes the right checksum into Header after its bytes changed.
void FixHeaderCrc(std::string& Volume, const THeader& Header);

// Whether Volume is in the RAR 4 format (else RAR 5 is assumed).
bool IsRar4(const std::string& Volume);
