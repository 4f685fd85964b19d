// The component on RAR 4 archives, which rar no longer writes: written by the
// test helper, read by the real library.

#include "TEventRecorder.h"
#include "tests/support/Rar4Writer.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using testing::Contains;
using testing::ElementsAre;

namespace {

using TRARRar4 = TRecordedRAR;

// Shared by every test here: a folder, a file inside it, a 50000-byte file, an empty file and a
// UTF-8 name, written into the archive in this order.
const std::vector<TRar4Entry> Entries = {
    {"docs", "", true},
    {"docs/readme.txt", "read me\r\n", false},
    {"big.bin", SampleBytes(50000, 9), false},
    {"empty.dat", "", false},
    {"na\xc3\xafve.txt", "utf-8 name", false},
};

// Builds on disk the tree the archive should extract to, so CompareTrees can check the output
// against it; a directory entry gets a trailing slash on its name.
void MakeSource(const std::string& Root) {
    std::vector<TTreeFile> Files;
    for (const TRar4Entry& Entry : Entries)
        Files.push_back({Entry.Name + (Entry.Directory ? "/" : ""), Entry.Bytes});
    MakeTree(Root, Files);
}

TEST_F(TRARRar4, ExtractsASingleArchiveWithItsComment) {
    // VolumeData 0 writes one archive, with no volume split.
    WriteRar4(Dir / "old.rar", Entries, {.Comment = "old comment", .VolumeData = 0});
    MakeSource(Dir / "src");
    RAR.SetArchiveName(Dir / "old.rar");

    EXPECT_TRUE(RAR.Extract());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    // 12 is the length of "old comment" (11) plus its terminating NUL, as the library reports it.
    EXPECT_EQ(Log.front(), "comment 12 old comment");
    EXPECT_THAT(Matching("error"), ElementsAre());
    // The command-line tool agrees that the written archive is sound.
    EXPECT_EQ(RunCommand("unrar t -inul '" + (Dir / "old.rar") + "'"), 0);
}

TEST_F(TRARRar4, FollowsOldStyleVolumeNames) {
    // With 20000 bytes of data per volume, the entries span three old-style volumes: set.rar,
    // set.r00, set.r01.
    auto Volumes = WriteRar4(Dir / "set.rar", Entries, {.Comment = "", .VolumeData = 20000});
    ASSERT_EQ(Volumes.size(), 3u);
    EXPECT_EQ(Volumes[2], Dir / "set.r01");
    MakeSource(Dir / "src");
    RAR.SetArchiveName(Dir / "set.rar");

    EXPECT_TRUE(RAR.Extract());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    // Only the volumes after the first are asked for; the trailing 1 says each was found.
    EXPECT_THAT(Matching("volume"), ElementsAre("volume " + (Dir / "set.r00") + " 1",
                                                "volume " + (Dir / "set.r01") + " 1"));

    // Cleared so that Matching sees only the events of the Test run.
    Log.clear();
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Matching("tested"), Contains("tested big.bin ok"));

    // With the last volume gone, big.bin, which continues into it, fails the test and the request
    // for the volume reports 0.
    std::filesystem::remove(Dir / "set.r01");
    Log.clear();
    EXPECT_FALSE(RAR.Test());
    EXPECT_THAT(Log, Contains("volume " + (Dir / "set.r01") + " 0"));
    EXPECT_THAT(Log, Contains("tested big.bin failed"));
}

TEST_F(TRARRar4, ListsEveryEntryInArchiveOrder) {
    WriteRar4(Dir / "old.rar", Entries, {.Comment = "archive comment", .VolumeData = 0});
    RAR.SetArchiveName(Dir / "old.rar");

    RAR.List();
    EXPECT_THAT(Matching("list"), ElementsAre("list docs", "list docs/readme.txt", "list big.bin",
                                              "list empty.dat", "list na\xc3\xafve.txt"));
    EXPECT_THAT(Matching("error"), ElementsAre());
    // 16 is the 15 characters of "archive comment" plus the NUL.
    EXPECT_EQ(Log.front(), "comment 16 archive comment");
}

TEST_F(TRARRar4, ArchiveWithoutEntriesStillReportsItsComment) {
    WriteRar4(Dir / "none.rar", {}, {.Comment = "nothing inside", .VolumeData = 0});
    RAR.SetArchiveName(Dir / "none.rar");
    EXPECT_TRUE(RAR.Extract());
    EXPECT_TRUE(RAR.Test());
    // An archive with no entries still reports its comment once on Extract and once on Test (14
    // characters plus the NUL gives 15).
    EXPECT_THAT(Log, ElementsAre("comment 15 nothing inside", "comment 15 nothing inside"));
}

TEST_F(TRARRar4, EntryNamesCannotReachOutsideTheDestination) {
    // One name climbs out, one is absolute and one climbs out through a subfolder.
    WriteRar4(Dir / "evil.rar", {{"../../escaped.txt", "x", false},
                                 {"/absolute.txt", "y", false},
                                 {"sub/../../up.txt", "z", false}});
    RAR.SetArchiveName(Dir / "evil.rar");
    std::filesystem::create_directories(Dir / "deep/out");
    RAR.SetTargetDir(Dir / "deep/out");
    RAR.Extract();
    EXPECT_FALSE(std::filesystem::exists(Dir / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(Dir / "deep/escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(Dir / "deep/up.txt"));
    EXPECT_FALSE(std::filesystem::exists("/absolute.txt"));
    size_t Inside = 0;
    for (const auto& File : std::filesystem::recursive_directory_iterator(Dir / "deep/out"))
        Inside += File.is_regular_file();
    // None of the three is dropped: each is written somewhere inside deep/out.
    EXPECT_EQ(Inside, 3u) << "the library keeps every entry, inside the destination";
}

} // namespace
