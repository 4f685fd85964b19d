// The user's locale through the system's comparison and lower-casing.
#include "Platform/LocaleText.h"
#include "Platform/TNameList.h"

#include <gtest/gtest.h>

TEST(WindowsLocaleText, SortsByTheLocaleNotByBytes) {
    TNameList Names;
    for (const char* Name : {"zebra",
                             "\xC3\xA9"
                             "clair",
                             "Apple", "banana", "\xC3\x84pfel"})
        Names.Add(Name);
    // Letters first, accents after them: Apfel with an umlaut (a-p-f) before Apple
    // (a-p-p). In byte order the accented names would come last.
    const std::vector<std::string> Expected = {"\xC3\x84pfel", "Apple", "banana",
                                               "\xC3\xA9"
                                               "clair",
                                               "zebra"};
    EXPECT_EQ(Names.Names(), Expected);
}

TEST(WindowsLocaleText, FoldsCaseOutsideAscii) {
    EXPECT_EQ(CompareTextIgnoreCase("\xC3\x84PFEL", "\xC3\xA4pfel"), 0);
    EXPECT_EQ(LowerCase("\xC3\x84\xC3\x96\xC3\x9C SYSTEM"), "\xC3\xA4\xC3\xB6\xC3\xBC system");
    EXPECT_EQ(LowerCase("\xD0\x94\xD0\x98\xD0\xA1\xD0\x9A"), "\xD0\xB4\xD0\xB8\xD1\x81\xD0\xBA");
}
