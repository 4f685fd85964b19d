// The unpacked size of a release, read from the headers before anything is
// written: whole in every case the headers give it, unknown where they need
// the user, and never a word to the window (no event at all).

#include "TEventRecorder.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using testing::IsEmpty;

namespace {

class TRARSize : public TRecordedRAR {
protected:
    // Packs the files into Dir/Name with the switches; their total size.
    std::uint64_t Pack(const std::string& Name, const std::string& Switches,
                       const std::vector<TTreeFile>& Files) {
        MakeTree(Dir / "src", Files);
        RunRar(Dir / "src", "a -r " + Switches + " ../" + Name + " .");
        RAR.SetArchiveName(Dir / Name);
        std::uint64_t Total = 0;
        for (const TTreeFile& File : Files)
            Total += File.Bytes.size();
        return Total;
    }
};

const std::vector<TTreeFile> Release = {
    {"readme.txt", "read me\n"},
    {"empty.dat", ""},
    {"bin/tool.bin", SampleBytes(300000, 2)},
    {"data/more.bin", SampleBytes(200000, 3)},
    {"docs/guide.txt", SampleBytes(3000, 4)},
    {"docs/empty folder/", ""},
};

} // namespace

// Plain, solid, volumes that split entries, a comment, encrypted entries
// (their sizes are in clear headers): the sum of the files, events none, and
// the caller's turn after every header.
TEST_F(TRARSize, SumOfTheEntriesWhateverThePacking) {
    const struct {
        const char* Name;
        const char* Switches;
    } Cases[] = {
        {"plain.rar", "-m3"},
        {"solid.rar", "-s -m5"},
        {"volumes.rar", "-m0 -v64k"},
        {"quick-open.rar", "-m2 -qo+"},
        {"encrypted.rar", "-pSecret -m1"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::filesystem::remove_all(Dir / "src");
        const std::uint64_t Expected = Pack(Case.Name, Case.Switches, Release);
        const std::string Stem = std::string(Case.Name).substr(0, std::strlen(Case.Name) - 4);
        if (std::filesystem::exists(Dir / (Stem + ".part1.rar")))
            RAR.SetArchiveName(Dir / (Stem + ".part1.rar"));
        std::uint64_t Size = 1;
        size_t Betweens = 0;
        EXPECT_TRUE(RAR.UnpackedSize(Size, [&] { ++Betweens; }));
        EXPECT_EQ(Size, Expected);
        // After each header: every entry, and each part of a split one.
        EXPECT_GE(Betweens, Release.size());
    }
    EXPECT_THAT(Log, IsEmpty());
}

// Where reading on would need the user, the size is unknown and nobody is
// asked: headers under a password, a missing volume, no archive at all, a
// header that is damaged.
TEST_F(TRARSize, UnknownWithoutAWordWhereTheHeadersNeedTheUser) {
    std::uint64_t Size = 0;

    Pack("headers.rar", "-hpSecret", Release);
    EXPECT_FALSE(RAR.UnpackedSize(Size));

    std::filesystem::remove_all(Dir / "src");
    Pack("set.rar", "-m0 -v64k", Release);
    std::filesystem::remove(Dir / "set.part3.rar");
    RAR.SetArchiveName(Dir / "set.part1.rar");
    EXPECT_FALSE(RAR.UnpackedSize(Size));

    RAR.SetArchiveName(Dir / "absent.rar");
    EXPECT_FALSE(RAR.UnpackedSize(Size));

    std::filesystem::remove_all(Dir / "src");
    Pack("damaged.rar", "-m0 -qo-", Release);
    std::string Bytes = ReadFile(Dir / "damaged.rar");
    // A byte inside the third file header (after the first two entries' data).
    const size_t Third = Bytes.find("guide.txt");
    ASSERT_NE(Third, std::string::npos);
    Bytes[Third - 3] ^= 0x5A;
    WriteFile(Dir / "damaged.rar", Bytes);
    EXPECT_FALSE(RAR.UnpackedSize(Size));

    EXPECT_THAT(Log, IsEmpty());
}
