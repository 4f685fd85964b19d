/*
 * Checks the test helpers that build file trees, compare them and run rar and unrar. The first
 * test compares a tree with itself and with a changed copy. The second packs a tree with rar,
 * restores it with unrar and expects the two trees to match.
 */
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

TEST(RarTool, CompareTreesTellsEachDifference) {
    TTempDir Dir;
    MakeTree(Dir / "a",
             {{"same.txt", "x"}, {"sub/changed.bin", "abc"}, {"gone.txt", ""}, {"empty/", ""}});
    MakeTree(Dir / "b",
             {{"same.txt", "x"}, {"sub/changed.bin", "abd"}, {"extra.txt", "y"}, {"empty/", ""}});
    EXPECT_EQ(CompareTrees(Dir / "a", Dir / "a"), "");
    std::string Report = CompareTrees(Dir / "a", Dir / "b");
    EXPECT_NE(Report.find("missing: gone.txt"), std::string::npos) << Report;
    // "abc" and "abd" have the same length and first differ at zero-based index 2, so both sizes
    // read 3.
    EXPECT_NE(
        Report.find(
            "differs: sub/changed.bin (3 bytes expected, 3 found, first difference at byte 2)"),
        std::string::npos)
        << Report;
    EXPECT_NE(Report.find("unexpected: extra.txt"), std::string::npos) << Report;
    // Files that match in both trees must not appear anywhere in the report.
    EXPECT_EQ(Report.find("same.txt"), std::string::npos) << Report;
}

TEST(RarTool, RunRarPacksATreeThatUnrarRestores) {
    TTempDir Dir;
    MakeTree(Dir / "src", {{"a.txt", SampleBytes(5000)}, {"d/b.txt", "b"}, {"e/", ""}});
    ASSERT_EQ(RunRar(Dir / "src", "a -r ../arc.rar ."), 0);
    ASSERT_EQ(
        RunCommand("cd '" + Dir.Path() + "' && mkdir out && cd out && unrar x -inul ../arc.rar"),
        0);
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    // Testing an archive that does not exist must give a nonzero exit status.
    EXPECT_NE(RunRar(Dir.Path(), "t missing.rar", true), 0);
}
