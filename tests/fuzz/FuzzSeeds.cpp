// Makes the fuzz target's seed corpus: small archives of every kind the
// installer meets, made with rar (RAR 5) and the tests' RAR 4 writer.
//
//   FuzzSeeds <folder>

#include "tests/support/Rar4Writer.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// rar's switches for each seed; the password is the one the target answers.
struct TSeed {
    const char* Name;
    const char* Switches;
};
const TSeed Seeds[] = {
    {"plain.rar", "-qo-"},
    {"quick-open.rar", "-qo+"},
    {"solid.rar", "-s -qo-"},
    {"solid-quick-open.rar", "-s -qo+"},
    {"stored.rar", "-m0 -qo-"},
    {"encrypted.rar", "-pfuzz -qo-"},
    {"encrypted-quick-open.rar", "-pfuzz -qo+"},
    {"encrypted-headers.rar", "-hpfuzz"},
    {"commented.rar", "-zcomment.txt -qo-"},
    {"blake2.rar", "-htb -qo-"},
    {"recovery.rar", "-rr1% -qo-"},
    {"volumes.rar", "-v1k -m0 -qo-"},
    {"volumes-quick-open.rar", "-v1k -m0 -qo+"},
};

// Matches from far back in a window of 1 MB, which the decoder lets wait
// while it decodes on: 8 pieces of 256 sample bytes, each again 480 KB
// later, with runs of a repeated phrase between them. About 1 MB that packs
// into a few KB.
std::string FarMatches() {
    std::string Bytes;
    for (unsigned Round = 0; Round < 2; ++Round)
        for (unsigned Piece = 0; Piece < 8; ++Piece) {
            Bytes += SampleBytes(256, 10 + Piece);
            const std::string Phrase = "filler " + std::to_string(Round * 8 + Piece) + "; ";
            while (Bytes.size() < (Round * 8 + Piece + 1) * 60 * 1024)
                Bytes += Phrase;
        }
    return Bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: FuzzSeeds <folder>\n");
        return 2;
    }
    const fs::path Out = fs::absolute(argv[1]);
    fs::remove_all(Out);
    fs::create_directories(Out);

    TTempDir Source;
    MakeTree(Source / "tree", {{"docs/readme.txt", "A release, read me first.\n"},
                               {"data.bin", SampleBytes(1500, 3)},
                               {"empty.txt", ""},
                               {"sub/", ""}});
    fs::create_symlink("docs/readme.txt", Source / "tree/link");
    WriteFile(Source / "comment.txt", "The archive's comment.\n");
    // Fixed times, so seeds made on another day hold the same bytes (only the
    // salts of the encrypted ones differ: rar draws them at random).
    const timespec Times[2] = {{1577836800, 0}, {1577836800, 0}};
    MakeTree(Source / "far", {{"far.bin", FarMatches()}});
    for (const auto& Entry : fs::recursive_directory_iterator(Source / "tree"))
        utimensat(AT_FDCWD, Entry.path().c_str(), Times, AT_SYMLINK_NOFOLLOW);
    utimensat(AT_FDCWD, (Source / "far/far.bin").c_str(), Times, 0);
    utimensat(AT_FDCWD, (Source / "tree").c_str(), Times, 0);

    for (const TSeed& Seed : Seeds) {
        std::string Archive = (Out / Seed.Name).string();
        std::string Arguments = std::string("a -r ") + Seed.Switches + " '" + Archive + "' tree";
        if (RunRar(Source.Path(), Arguments) != 0)
            return 1;
    }

    if (RunRar(Source.Path(),
               "a -md1m -qo- '" + (Out / "far-matches.rar").string() + "' far/far.bin") != 0)
        return 1;

    const std::vector<TRar4Entry> Entries = {{"docs", "", true},
                                             {"docs/readme.txt", "A release, read me first.\r\n"},
                                             {"data.bin", SampleBytes(700, 4)}};
    WriteRar4((Out / "rar4.rar").string(), Entries,
              {.Comment = "An old comment.", .VolumeData = 0});
    WriteRar4((Out / "rar4-volumes.rar").string(), Entries, {.Comment = "", .VolumeData = 400});

    size_t Count = 0;
    for (const auto& Seed : fs::directory_iterator(Out))
        Count += Seed.is_regular_file();
    printf("%zu seed archives in %s\n", Count, Out.c_str());
    return 0;
}
