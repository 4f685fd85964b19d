/*
 * Checks case-insensitive comparison and lower-casing, and TNameList, which keeps names sorted and
 * rejects a name that differs from one it holds only by case.
 */
#include "Platform/LocaleText.h"
#include "Platform/TNameList.h"

#include <gtest/gtest.h>

TEST(LocaleText, ComparesWithoutRegardToCase) {
    EXPECT_EQ(CompareTextIgnoreCase("README.TXT", "readme.txt"), 0);
    EXPECT_LT(CompareTextIgnoreCase("alpha", "Beta"), 0);
    EXPECT_GT(CompareTextIgnoreCase("Gamma", "beta"), 0);
    // A trailing byte that is not valid text still makes the strings differ.
    EXPECT_NE(CompareTextIgnoreCase("a", "a\xff"), 0);
}

TEST(LocaleText, LowerCaseKeepsBytesThatAreNotText) {
    EXPECT_EQ(LowerCase("Docs/README"), "docs/readme");
    EXPECT_EQ(LowerCase("A\xff\xc3"), "a\xff\xc3");
}

TEST(NameList, KeepsSortedAndDropsNamesEqualButForCase) {
    TNameList Names;
    EXPECT_TRUE(Names.Add("zeta"));
    EXPECT_TRUE(Names.Add("Alpha"));
    // Add returns false for the duplicate, and the first spelling, Alpha, is the one kept.
    EXPECT_FALSE(Names.Add("ALPHA"));
    EXPECT_TRUE(Names.Add("beta"));
    ASSERT_EQ(Names.Count(), 3u);
    EXPECT_EQ(Names[0], "Alpha");
    EXPECT_EQ(Names[1], "beta");
    EXPECT_EQ(Names[2], "zeta");
    EXPECT_TRUE(Names.Contains("BETA"));
    EXPECT_FALSE(Names.Contains("docs/beta"));
}
