/*
 * Checks MatchesWildcard on file names: '*' matches any run, including none, and '?' matches one
 * character. Matching is case-sensitive, and in these cases a leading dot in the name is matched
 * only by a pattern that starts with a dot.
 */
#include "Platform/Wildcard.h"

#include <gtest/gtest.h>

TEST(Wildcard, StarAndQuestionMark) {
    const std::tuple<const char*, const char*, bool> Cases[] = {
        {"*.rar", "set.rar", true},
        {"*.rar", ".rar", false},
        {"*.rar", ".hidden.rar", false},
        {".*", ".hidden", true},
        {"*.rar", "set.rar.txt", false},
        {"*.rar", "set.part2.rar", true},
        {"*.rar", "a.rar.rar", true},
        {"*.rar", "rar", false},
        {"*", "", true},
        {"*", "anything", true},
        {"", "", true},
        {"", "x", false},
        {"file_id.diz", "file_id.diz", true},
        {"file_id.diz", "file_id.dizz", false},
        {"file_id.diz", "File_Id.Diz", false},
        {"?.rar", "a.rar", true},
        {"?.rar", "ab.rar", false},
        {"?.rar", ".rar", false},
        // '?' stands for a whole character, and for one byte of a name that is
        // not UTF-8.
        {"?.rar", "\xc3\xa9.rar", true},
        {"?.rar", "\xff.rar", true},
        {"??.rar", "\xc3\xa9.rar", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*a*", "bab", true},
        {"**x", "yx", true},
        // Other characters are literal: no brackets, no escapes.
        {"[a].rar", "[a].rar", true},
        {"[a].rar", "a.rar", false},
    };
    // '*.rar' fails on '.rar' even though the star may match nothing, because of the leading dot;
    // 'a.rar.rar' and '**x' show that a star may cover later literals and that stars may repeat.
    for (const auto& [Pattern, Name, Matches] : Cases)
        EXPECT_EQ(MatchesWildcard(Pattern, Name), Matches) << Pattern << " on " << Name;
}
