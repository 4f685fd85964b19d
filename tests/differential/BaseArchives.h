#pragma once

// The archives the differential check damages: made by rar while the test
// runs (RAR 5) and by the tests' own writer (RAR 4), from fixed files with
// fixed times, so every run starts from the same bytes (but for the random
// salts rar draws for encryption).

#include <string>
#include <vector>

// One file of an archive: the name the extractors open it by and its bytes.
struct TVolume {
    std::string Name;
    std::string Bytes;
};

struct TBaseArchive {
    std::string Name;
    // The password of its entries or headers; "" when it has none.
    std::string Password;
    // The folder that was packed, to check a sound copy extracts whole.
    std::string Source;
    // The first volume first: both extractors are given its name.
    std::vector<TVolume> Volumes;
};

// Makes every base archive under Folder (which must exist).
std::vector<TBaseArchive> MakeBaseArchives(const std::string& Folder);
