// The library's old-style callbacks (volume change, processed data) stop it
// only when they return 0; every other value, -1 included, lets it go on, and
// a volume asked for is looked for and asked for again. The same table of
// answers runs on the real library and on the scripted fake, so a fake that
// drifts from the library fails here instead of hiding a fault; a handler's
// exception must stop the real library too.

#include "TEventRecorder.h"
#include "tests/support/FakeUnRAR.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <tuple>

using testing::ElementsAreArray;

namespace {

// big.bin spans three volumes and comes in six blocks of up to 1 MiB;
// small.txt lies in the last volume.
const size_t BigSize = 6000000;
const int BigBlocks = 6;

enum class TCallback { Data, NewVolume, MissingVolume };

struct TAnswerCase {
    const char* Name;
    TCallback Callback;
    // The handler's first answer, or an exception when Throws. Later calls
    // go on (data, a new volume) or give up (a missing volume), so a run
    // always ends.
    int Answer;
    bool Throws = false;
};

void PrintTo(const TAnswerCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// What a run showed, up to the first error: the calls of the callback under
// test, the entry results and errors, the result, and whether the handler's
// exception came out of the run.
struct TOutcome {
    int Calls = 0;
    std::vector<std::string> Events;
    bool Result = false;
    bool Threw = false;
};

// What the library must do with each answer: only 0 and an exception stop it.
TOutcome Expected(const TAnswerCase& Case) {
    const bool Stops = Case.Throws || Case.Answer == 0;
    TOutcome Outcome;
    Outcome.Threw = Case.Throws;
    switch (Case.Callback) {
    case TCallback::Data:
        Outcome.Calls = Stops ? 1 : BigBlocks + 1;
        if (!Stops)
            Outcome.Events = {"extract big.bin ok", "extract small.txt ok"};
        else if (!Case.Throws)
            Outcome.Events = {"extract big.bin failed", "error 21"};
        break;
    case TCallback::NewVolume:
        Outcome.Calls = Stops ? 1 : 2;
        if (!Stops)
            Outcome.Events = {"extract big.bin ok", "extract small.txt ok"};
        else if (!Case.Throws)
            Outcome.Events = {"extract big.bin failed", "error 12"};
        break;
    case TCallback::MissingVolume:
        // Going on makes the library look again and ask again; the second
        // request is answered with 0.
        Outcome.Calls = Stops ? 1 : 2;
        if (!Case.Throws)
            Outcome.Events = {"extract big.bin failed", "error 15"};
        break;
    }
    Outcome.Result = Outcome.Events.size() == 2 && Outcome.Events[1].ends_with("ok");
    return Outcome;
}

// The library a case runs on: it sets the component up for the volume set.
class TLibraryUnderTest {
public:
    virtual ~TLibraryUnderTest() = default;
    // Points RAR at the set's first volume; with SecondMissing the second
    // volume is not there.
    virtual void Prepare(TRAR& RAR, bool SecondMissing) = 0;
};

// The set made once by rar, and a copy of it without its second volume.
class TRealLibrary : public TLibraryUnderTest {
public:
    static void MakeSets() {
        Sets = std::make_unique<TTempDir>();
        MakeTree(*Sets / "src", {{"big.bin", SampleBytes(BigSize, 11)}, {"small.txt", "small"}});
        std::filesystem::create_directories(*Sets / "whole");
        RunRar(*Sets / "src", "a -m0 -v2m ../whole/set.rar big.bin small.txt");
        std::filesystem::create_directories(*Sets / "missing");
        for (const char* Volume : {"set.part1.rar", "set.part3.rar"})
            std::filesystem::copy_file(*Sets / ("whole/" + std::string(Volume)),
                                       *Sets / ("missing/" + std::string(Volume)));
    }
    static void RemoveSets() { Sets.reset(); }
    static std::string Big() { return ReadFile(*Sets / "src/big.bin"); }

    void Prepare(TRAR& RAR, bool SecondMissing) override {
        ASSERT_TRUE(std::filesystem::exists(*Sets / "whole/set.part3.rar"));
        ASSERT_FALSE(std::filesystem::exists(*Sets / "whole/set.part4.rar"));
        RAR.SetArchiveName(*Sets /
                           (std::string(SecondMissing ? "missing" : "whole") + "/set.part1.rar"));
    }

private:
    static inline std::unique_ptr<TTempDir> Sets;
};

// The same set, scripted.
class TFakeLibrary : public TLibraryUnderTest {
public:
    void Prepare(TRAR& RAR, bool SecondMissing) override {
        RAR.Library = TFakeUnRAR::Library();
        RAR.SetArchiveName("set.part1.rar");
        TFakeEntry Big;
        Big.Name = "big.bin";
        Big.UnpSize = BigSize;
        Big.Blocks.assign(BigBlocks - 1, 1 << 20);
        Big.Blocks.push_back(static_cast<int>(BigSize - (BigBlocks - 1) * (1 << 20)));
        if (SecondMissing)
            Big.Volumes = {{"set.part2.rar", RAR_VOL_ASK}};
        else
            Big.Volumes = {{"set.part2.rar", RAR_VOL_NOTIFY}, {"set.part3.rar", RAR_VOL_NOTIFY}};
        TFakeEntry Small;
        Small.Name = "small.txt";
        Small.UnpSize = 5;
        Small.Blocks = {5};
        Fake.Archive.Entries = {Big, Small};
    }

private:
    TFakeUnRAR Fake;
};

class TCallbackContract : public TRecordedRAR,
                          public testing::WithParamInterface<std::tuple<TAnswerCase, bool>> {
protected:
    static void SetUpTestSuite() { TRealLibrary::MakeSets(); }
    static void TearDownTestSuite() { TRealLibrary::RemoveSets(); }

    TCallbackContract() {
        if (std::get<1>(GetParam()))
            Library = std::make_unique<TRealLibrary>();
        else
            Library = std::make_unique<TFakeLibrary>();
    }

    bool OnRealLibrary() const { return std::get<1>(GetParam()); }

    // Runs Extract with handlers that answer as the case says and returns
    // what it showed up to its first error.
    TOutcome Run(const TAnswerCase& Case) {
        int Calls = 0;
        auto Answer = [&](int GoOn) {
            if (++Calls > 1)
                return GoOn;
            if (Case.Throws)
                throw std::runtime_error("handler failed");
            return Case.Answer;
        };
        RAR.OnProcessData = [&](TRAR*, unsigned char*, int, int) {
            if (Case.Callback != TCallback::Data)
                return 1;
            Log.push_back("call");
            return Answer(1);
        };
        RAR.OnVolumeChange = [&](TRAR*, char*, int Mode) {
            const bool Missing = Mode == RAR_VOL_ASK;
            if (Case.Callback != (Missing ? TCallback::MissingVolume : TCallback::NewVolume))
                return Missing ? 0 : 1;
            Log.push_back("call");
            return Answer(Missing ? 0 : 1);
        };
        Library->Prepare(RAR, Case.Callback == TCallback::MissingVolume);

        TOutcome Outcome;
        try {
            Outcome.Result = RAR.Extract();
        } catch (const std::runtime_error&) {
            Outcome.Threw = true;
        }
        for (const std::string& Line : Log) {
            if (Line == "call")
                ++Outcome.Calls;
            else if (Line.starts_with("extract ") || Line.starts_with("error "))
                Outcome.Events.push_back(Line);
            if (Line.starts_with("error "))
                break;
        }
        return Outcome;
    }

    std::unique_ptr<TLibraryUnderTest> Library;
};

TEST_P(TCallbackContract, OnlyZeroOrAnExceptionStopsTheLibrary) {
    const TAnswerCase& Case = std::get<0>(GetParam());
    const TOutcome Want = Expected(Case);

    const TOutcome Got = Run(Case);

    EXPECT_EQ(Got.Calls, Want.Calls) << "calls of the handler under test";
    EXPECT_THAT(Got.Events, ElementsAreArray(Want.Events));
    EXPECT_EQ(Got.Threw, Want.Threw);
    if (!Want.Threw) {
        EXPECT_EQ(Got.Result, Want.Result);
    }
    if (OnRealLibrary() && Case.Callback == TCallback::Data) {
        const std::string Written = ReadFile(Dir / "out/big.bin");
        if (Want.Calls == 1) {
            EXPECT_LT(Written.size(), BigSize) << "a stopped entry must not be written whole";
        } else {
            EXPECT_TRUE(Written == TRealLibrary::Big()) << "the entry must arrive intact";
        }
    }
}

const TAnswerCase AnswerCases[] = {
    {"DataOne", TCallback::Data, 1},
    {"DataMinusOne", TCallback::Data, -1},
    {"DataTwo", TCallback::Data, 2},
    {"DataZero", TCallback::Data, 0},
    {"DataThrows", TCallback::Data, 1, true},
    {"NewVolumeOne", TCallback::NewVolume, 1},
    {"NewVolumeMinusOne", TCallback::NewVolume, -1},
    {"NewVolumeZero", TCallback::NewVolume, 0},
    {"NewVolumeThrows", TCallback::NewVolume, 1, true},
    {"MissingVolumeOne", TCallback::MissingVolume, 1},
    {"MissingVolumeMinusOne", TCallback::MissingVolume, -1},
    {"MissingVolumeZero", TCallback::MissingVolume, 0},
    {"MissingVolumeThrows", TCallback::MissingVolume, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Answers, TCallbackContract,
                         testing::Combine(testing::ValuesIn(AnswerCases), testing::Bool()),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param).Name) +
                                    (std::get<1>(Info.param) ? "OnRealLibrary" : "OnFake");
                         });

} // namespace
