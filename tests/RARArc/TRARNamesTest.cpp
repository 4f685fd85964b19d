// Names Windows cannot hold are legal here and are written as stored; only a
// name the library cannot read whole (not UTF-8) is written under another
// name, and the component says so.
#include "TEventRecorder.h"
#include "tests/support/Rar5Writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TRARNames : public TRecordedRAR {};

} // namespace

TEST_F(TRARNames, NamesWindowsCannotHoldAreWrittenAsStoredAndAnUnreadableOneIsReported) {
    const std::vector<std::string> Kept = {
        "colon a:b.txt", "question?.txt", "star*.txt",       "trailing dot.",
        "con",           "aux.txt",       "COM\xC2\xB9.txt", "back\\slash.txt"};
    std::vector<TRar5Entry> Entries;
    for (const std::string& Name : Kept)
        Entries.push_back({Name, "data of " + Name});
    Entries.push_back({"bad\xFF.txt", "not UTF-8"});
    WriteFile(Dir / "names.rar", Rar5StoredArchive(Entries));
    RAR.SetArchiveName(Dir / "names.rar");

    EXPECT_TRUE(RAR.Extract());

    EXPECT_THAT(Matching("error"), IsEmpty());
    // Stored by rar on Windows, where a backslash cannot be part of a name.
    EXPECT_THAT(Matching("rename"), ElementsAre("rename back\\slash.txt -> back_slash.txt",
                                                "rename bad\xEF\xBF\xBD.txt -> bad"));
    for (const std::string& Name : Kept) {
        if (Name != "back\\slash.txt") {
            EXPECT_EQ(ReadFile(Dir / ("out/" + Name)), "data of " + Name) << Name;
        }
    }
    EXPECT_EQ(ReadFile(Dir / "out/back_slash.txt"), "data of back\\slash.txt");
    EXPECT_EQ(ReadFile(Dir / "out/bad"), "not UTF-8");
}
