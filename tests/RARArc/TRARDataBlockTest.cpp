// The window serves its events from the data callback, so it waits for the
// next block while the library decodes it. Our build of the UnRAR library
// hands out the data of a compressed entry in blocks of at most 256 KB (the
// library wrote every 4 MB); a stored entry keeps the library's 1 MB copy
// buffer. The bytes that arrive are the entry's bytes either way.

#include "TEventRecorder.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using testing::ElementsAre;

namespace {

struct TBlockCase {
    const char* Name;
    const char* Switches;
    int Largest;
    // The largest block is at least this long, so the limit is the one that
    // holds (0: rar decides the blocks, as with filters).
    int AtLeast;
};

class TRARDataBlocks : public TRecordedRAR, public testing::WithParamInterface<TBlockCase> {};

// One entry of 6 MB that compresses well, so that the decoder fills its
// blocks quickly, and a small one after it in the same stream.
TEST_P(TRARDataBlocks, NoBlockExceedsItsLimitAndTheBytesArriveIntact) {
    const std::string Large = SampleBytes(6 << 20, 1);
    const std::string Small = SampleBytes(30000, 2);
    MakeTree(Dir / "src", {{"a/large.txt", Large}, {"a/small.txt", Small}});
    RunRar(Dir / "src",
           std::string("a -qo- ") + GetParam().Switches + " ../blocks.rar a/large.txt a/small.txt");
    RAR.SetArchiveName(Dir / "blocks.rar");
    std::string Received;
    int LargestBlock = 0;
    RAR.OnProcessData = [&](TRAR*, unsigned char* Data, int Size, int) {
        LargestBlock = std::max(LargestBlock, Size);
        Received.append(reinterpret_cast<const char*>(Data), Size);
        return 1;
    };

    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("error"), ElementsAre());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    EXPECT_TRUE(Received == Large + Small) << "the callback saw other bytes than the entries'";
    EXPECT_LE(LargestBlock, GetParam().Largest);
    EXPECT_GE(LargestBlock, GetParam().AtLeast);
}

const TBlockCase BlockCases[] = {
    {"Compressed", "-m3", 256 << 10, 200 << 10},
    {"BestSolid", "-m5 -s", 256 << 10, 200 << 10},
    // All data through the x86 or the delta filter: the decoder writes a
    // filter's block once it has decoded all of it, and holds back what
    // follows until then.
    {"X86Filter", "-m3 -mcE+", 256 << 10, 0},
    {"DeltaFilter", "-m3 -mc4D+", 256 << 10, 0},
    {"Stored", "-m0", 1 << 20, 1 << 20},
};

INSTANTIATE_TEST_SUITE_P(Archives, TRARDataBlocks, testing::ValuesIn(BlockCases),
                         [](const testing::TestParamInfo<TBlockCase>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
