// Our build of the UnRAR library unpacks every RAR 5 entry with its
// single-threaded decoder: first those below 1 MB (single-thread-small-files),
// then all of them (single-thread-all-entries). Every mix of sizes extracts
// intact, and no entry starts the threaded decoder's workers.

#include "TEventRecorder.h"
#include "tests/support/ProcessCounters.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using testing::ElementsAre;

namespace {

class TRARDecoderSwitch : public TRecordedRAR, public testing::WithParamInterface<const char*> {
protected:
    // Packs a/1.bin, a/2.bin and a/3.bin of the given sizes, in that order,
    // into Dir/Name with the test's solid switch.
    void PackThree(const std::string& Name, size_t First, size_t Second, size_t Third) {
        MakeTree(Dir / "src", {{"a/1.bin", SampleBytes(First, 1)},
                               {"a/2.bin", SampleBytes(Second, 2)},
                               {"a/3.bin", SampleBytes(Third, 3)}});
        RunRar(Dir / "src",
               std::string("a -qo- ") + GetParam() + " ../" + Name + " a/1.bin a/2.bin a/3.bin");
        RAR.SetArchiveName(Dir / Name);
    }

    // From here on, the most threads the process runs while each entry's data
    // arrives, by entry name, in MostThreads; the entries in order in Entries.
    void CountThreadsPerEntry() {
        RAR.OnExtracting = [this](TRAR*, const RARHeaderData& File) {
            Entries.push_back(File.FileName);
        };
        RAR.OnProcessData = [this](TRAR*, unsigned char*, int, int) {
            size_t& Most = MostThreads[Entries.back()];
            Most = std::max(Most, ThreadCount());
            return 1;
        };
    }

    // Every entry ran on the threads there were before the run.
    void ExpectNoEntryStartedThreads(size_t Before) {
        ASSERT_THAT(Entries, ElementsAre("a/1.bin", "a/2.bin", "a/3.bin"));
        for (const std::string& Entry : Entries)
            EXPECT_EQ(MostThreads[Entry], Before) << Entry;
    }

    std::vector<std::string> Entries;
    std::map<std::string, size_t> MostThreads;
};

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

// The threaded decoder hands the blocks of an entry to the workers of the
// library's thread pool, which it starts on the first entry of more than one
// block and keeps until the archive closes; the single-threaded one never
// starts them. So the threads seen while the data of each entry arrives tell
// which decoder took it. On two processors our build runs one thread while
// the entries of 1,048,575 and 500,000 bytes arrive, and during the entry of
// 1,048,576 too since every entry takes the single-threaded decoder; the
// library without our patches ran three from the first entry on, and with
// single-thread-small-files alone three during the last entry.
TEST_P(TRARDecoderSwitch, EntriesBelowOneMegabyteStartNoDecoderThreads) {
    if (sysconf(_SC_NPROCESSORS_ONLN) < 2)
        GTEST_SKIP() << "on one processor the library never uses its threaded decoder";
    // Each entry is several blocks long; the large one comes last, since the
    // workers stay once started.
    PackThree("mix.rar", 1048575, 500000, 1048576);
    CountThreadsPerEntry();

    const size_t Before = ThreadCount();
    EXPECT_TRUE(RAR.Extract());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    ExpectNoEntryStartedThreads(Before);
}

// Entries of several megabytes, which the threaded decoder split between the
// workers, start none either, and extract and test intact.
TEST_P(TRARDecoderSwitch, LargeEntriesStartNoDecoderThreads) {
    if (sysconf(_SC_NPROCESSORS_ONLN) < 2)
        GTEST_SKIP() << "on one processor the library never uses its threaded decoder";
    PackThree("large.rar", 6 << 20, 3000, 3 << 20);
    CountThreadsPerEntry();

    const size_t Before = ThreadCount();
    {
        // The count sees a thread as soon as it runs.
        std::promise<void> Release;
        std::thread Control([Done = Release.get_future()]() mutable { Done.wait(); });
        EXPECT_EQ(ThreadCount(), Before + 1);
        Release.set_value();
        Control.join();
    }
    EXPECT_TRUE(RAR.Extract());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    ExpectNoEntryStartedThreads(Before);
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Matching("error"), ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(Archives, TRARDecoderSwitch, testing::Values("-s", "-s-"),
                         [](const testing::TestParamInfo<const char*>& Info) {
                             return std::string(Info.param) == "-s" ? "Solid" : "NotSolid";
                         });

} // namespace
