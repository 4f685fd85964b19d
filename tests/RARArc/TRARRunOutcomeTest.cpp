// How a run on a real archive ends: a broken header makes it a failure, and
// an entry that refers to a file that is not there gets a text of its own.

#include "TEventRecorder.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

class TRARRunOutcome : public TRecordedRAR {};

// A damaged header ends the entries with 12: entries from it on may never
// have been reached, so the run must not pass for a success. The library
// reads a header whose size is cut short as the end; one whose name is
// damaged it still extracts under that name, and reports the damage at the
// end of the headers.
TEST_F(TRARRunOutcome, BrokenHeaderMakesTheRunAFailure) {
    MakeTree(Dir / "src", {{"first.txt", "one"}, {"second.txt", "two"}});
    RunRar(Dir / "src", "a -m0 -qo- ../intact.rar first.txt second.txt");
    const std::string Intact = ReadFile(Dir / "intact.rar");
    // After the 8-byte signature, the main header: its CRC (4 bytes), its
    // size (one byte here) and that many bytes; then the first file header,
    // whose size follows its own CRC.
    ASSERT_LT(static_cast<unsigned char>(Intact[12]), 0x80);
    const size_t FirstHeaderSize = 8 + 4 + 1 + static_cast<unsigned char>(Intact[12]) + 4;
    const size_t FirstName = Intact.find("first.txt");
    ASSERT_NE(FirstName, std::string::npos);

    struct TDamage {
        const char* Name;
        size_t At;
        char Value;
        std::vector<std::string> Extracted;
    };
    const TDamage Damages[] = {
        {"first header's size cut short", FirstHeaderSize, 5, {}},
        // A header whose checksum fails is damaged data for its entry, which
        // is not written under the name the header holds.
        {"first header's name",
         FirstName,
         'F',
         {"extract First.txt failed", "extract second.txt ok"}},
    };
    for (const TDamage& Damage : Damages) {
        SCOPED_TRACE(Damage.Name);
        std::string Bytes = Intact;
        Bytes[Damage.At] = Damage.Value;
        WriteFile(Dir / "damaged.rar", Bytes);
        RAR.SetArchiveName(Dir / "damaged.rar");
        Log.clear();

        EXPECT_FALSE(RAR.Extract());
        EXPECT_THAT(Matching("extract "), ElementsAreArray(Damage.Extracted));
        EXPECT_THAT(Matching("error"), ElementsAre("error 12"));

        Log.clear();
        EXPECT_FALSE(RAR.Test());
        EXPECT_THAT(Matching("error"), ElementsAre("error 12"));
    }
}

// rar -oi stores a file identical to an earlier one as a reference to it;
// extracted without the earlier file, the reference has nothing to copy.
TEST_F(TRARRunOutcome, ReferenceToAFileNotExtractedHasItsOwnText) {
    const std::string Same = SampleBytes(100000, 12);
    MakeTree(Dir / "src", {{"a.bin", Same}, {"b.bin", Same}});
    RunRar(Dir / "src", "a -oi ../refs.rar a.bin b.bin");
    RAR.SetArchiveName(Dir / "refs.rar");
    RAR.FilesToExtract().Add("b.bin");

    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("extract "), ElementsAre("extract b.bin failed"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 23"));
    EXPECT_EQ(TRAR::GetErrorText(23), "Referenced file missing");
}

} // namespace
