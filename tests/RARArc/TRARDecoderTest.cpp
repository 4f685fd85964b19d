// Our build of the UnRAR library unpacks RAR 5 entries below 1 MB with its
// single-threaded decoder and larger ones with the multithreaded one; a solid
// stream switches between them from entry to entry. Every mix extracts intact.

#include "TEventRecorder.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

class TRARDecoderSwitch : public TRecordedRAR, public testing::WithParamInterface<const char*> {};

TEST_P(TRARDecoderSwitch, SmallAndLargeEntriesInTurnExtractAndTestIntact) {
    // Entry sizes on both sides of 1 MB, small ones between the large ones.
    MakeTree(Dir / "src", {{"a/1.txt", SampleBytes(1500, 1)},
                           {"a/2.bin", SampleBytes(1048575, 2)},
                           {"a/3.txt", SampleBytes(2000, 3)},
                           {"a/4.bin", SampleBytes(1048576, 4)},
                           {"a/5.txt", SampleBytes(700, 5)},
                           {"a/6.bin", SampleBytes(2600000, 6)},
                           {"a/7.txt", SampleBytes(4000, 7)}});
    RunRar(Dir / "src", std::string("a -r -qo- ") + GetParam() + " ../mix.rar a");
    RAR.SetArchiveName(Dir / "mix.rar");

    EXPECT_TRUE(RAR.Extract());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Matching("error"), ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(Archives, TRARDecoderSwitch, testing::Values("-s", "-s-"),
                         [](const testing::TestParamInfo<const char*>& Info) {
                             return std::string(Info.param) == "-s" ? "Solid" : "NotSolid";
                         });

} // namespace
