// The component's walk over the entries, driven by the scripted library:
// event order, the error policy, Stop, the name filter, passwords and the
// handle closed on every way out.

#include "TEventRecorder.h"
#include "tests/support/FakeUnRAR.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Each test gets its own scripted library, a component bound to it and a recorder. Both the
// library's calls and the recorder's event lines go into one log, Fake.Calls, so their order can
// be checked. Members are built in the order they are declared, and Events needs RAR and
// Fake.Calls to exist first, so these three must stay in this order.
class TRARFake : public testing::Test {
protected:
    TRARFake() {
        // The component talks to the scripted library instead of the real one. The name "fake.rar"
        // is why most expected logs begin with "open fake.rar".
        RAR.Library = TFakeUnRAR::Library();
        RAR.SetArchiveName("fake.rar");
    }
    // However a run ended, it left no handle open.
    void TearDown() override { EXPECT_EQ(Fake.OpenHandles(), 0) << "a run left its handle open"; }

    // Builds an entry. Blocks are the chunk sizes the data callback is handed, in order.
    // ProcessCode is what processing the entry returns. The defaults give an entry with no data
    // that succeeds (0).
    TFakeEntry Entry(const std::string& Name, std::vector<int> Blocks = {}, int ProcessCode = 0) {
        TFakeEntry Made;
        Made.Name = Name;
        Made.Blocks = std::move(Blocks);
        Made.ProcessCode = ProcessCode;
        return Made;
    }

    TFakeUnRAR Fake;
    TRAR RAR;
    // The recorder writes into the same vector the scripted library logs to, so events land
    // between the calls that caused them.
    TEventRecorder Events{RAR, Fake.Calls};
};

// The comment size 6 is "hello" plus its NUL. The data positions are running totals: 4096,
// 4096+4096=8192, 8192+100=8292. With Flags 4 on b.bin, the password is asked with an empty one
// ("[]") before processing. Mode 1 and "process 2" are the library's extract open mode and
// RAR_EXTRACT.
TEST_F(TRARFake, ExtractRaisesEventsInOrderAndCountsEachEntryFromZero) {
    Fake.Archive.Comment = "hello";
    TFakeEntry First = Entry("a.bin", {4096, 4096, 100});
    First.Volumes = {{"fake.part2.rar", RAR_VOL_NOTIFY}};
    TFakeEntry Second = Entry("b.bin", {10});
    Second.Flags = 4;
    Fake.Archive.Entries = {First, Second};
    Events.Passwords = {"secret"};
    RAR.SetTargetDir("/dest");

    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Fake.Calls,
                ElementsAre("open fake.rar mode 1 cmt 65535", "comment 6 hello",
                            "set volume callback", "set data callback", "set name callback", "read",
                            "extracting a.bin", "process 2 /dest", "volume fake.part2.rar 1",
                            "data 4096 4096", "data 4096 8192", "data 100 8292", "extract a.bin ok",
                            "read", "extracting b.bin", "password? b.bin []", "password secret",
                            "process 2 /dest", "data 10 10", "extract b.bin ok", "read", "close"));
    // A run leaves CurrentRAR pointing at the component that ran it; the empty-name test below
    // relies on this.
    EXPECT_EQ(CurrentRAR, &RAR);
}

// Test sets only the volume callback, never the data or name ones, and processes with RAR_TEST (1)
// and no destination ("-") even though TargetDir is set. b.bin failing with 12 is reported, yet
// c.bin is still tested, and the result is false.
TEST_F(TRARFake, TestRaisesItsOwnEventsAndNeverPassesADestination) {
    Fake.Archive.Comment = "c";
    TFakeEntry Locked = Entry("a.bin", {4096});
    Locked.Flags = 4;
    Locked.Volumes = {{"fake.r00", RAR_VOL_NOTIFY}};
    Fake.Archive.Entries = {Locked, Entry("b.bin", {}, 12), Entry("c.bin")};
    Events.Passwords = {"pw"};
    RAR.SetTargetDir("/dest");

    EXPECT_FALSE(RAR.Test());
    EXPECT_THAT(Fake.Calls,
                ElementsAre("open fake.rar mode 1 cmt 65535", "comment 2 c", "set volume callback",
                            "read", "testing a.bin", "password? a.bin []", "password pw",
                            "process 1 -", "volume fake.r00 1", "tested a.bin ok", "read",
                            "testing b.bin", "process 1 -", "tested b.bin failed", "error 12",
                            "read", "testing c.bin", "process 1 -", "tested c.bin ok", "read",
                            "close"));
}

// Even with an empty archive name, List still opens the library ("open  mode 0"). Extract and Test
// refuse an empty name, as the test at 493 shows. Comment sizes count the NUL: 12+1=13 and
// 10+1=11.
TEST_F(TRARFake, ListReportsEveryEntryAndBothKindsOfComment) {
    Fake.Archive.Comment = "archive note";
    TFakeEntry Commented = Entry("b.txt");
    Commented.Comment = "entry note";
    Fake.Archive.Entries = {Entry("a.txt"), Commented, Entry("c.txt")};
    RAR.SetArchiveName("");

    RAR.List();
    EXPECT_THAT(Fake.Calls,
                ElementsAre("open  mode 0 cmt 65535", "comment 13 archive note",
                            "set volume callback", "read", "list a.txt", "process 0 -", "read",
                            "list b.txt", "comment 11 entry note", "process 0 -", "read",
                            "list c.txt", "process 0 -", "read", "close"));
}

// With OnComment cleared, no comment line appears for the archive or the entry. With
// OnVolumeChange cleared, no volume callback is registered. The entry is still skipped with
// process 0.
TEST_F(TRARFake, ListWithoutCommentHandlerStillSkipsCommentedEntries) {
    TFakeEntry Commented = Entry("a.txt");
    Commented.Comment = "note";
    Fake.Archive.Entries = {Commented};
    RAR.OnComment = nullptr;
    RAR.OnVolumeChange = nullptr;
    RAR.List();
    EXPECT_THAT(Fake.Calls, ElementsAre("open fake.rar mode 0 cmt 65535", "read", "list a.txt",
                                        "process 0 -", "read", "close"));
}

// What each failure code of the second of three entries does to a run of
// Extract and of Test: 16 and 12 let it go on, every other code ends it.
struct TFailureCase {
    // The code that processing the second entry returns.
    int Code;
    // Whether the third entry is still handled after that failure.
    bool GoesOn;
};

// Reusing the fixture means TearDown's open-handle check runs for every code.
class TRARFailure : public TRARFake, public testing::WithParamInterface<TFailureCase> {};

// Both operations run on one fixture. Clearing the log each time keeps the filtered outcome to the
// run being checked.
TEST_P(TRARFailure, ExtractAndTestFollowOnePolicy) {
    for (bool Extracting : {true, false}) {
        SCOPED_TRACE(Extracting ? "Extract" : "Test");
        Fake.Calls.clear();
        Fake.Archive.Entries = {Entry("a"), Entry("b", {}, GetParam().Code), Entry("c")};
        // The per-entry result lines differ: "extract a ok" for Extract, "tested a ok" for Test.
        const std::string Done = Extracting ? "extract " : "tested ";
        std::vector<std::string> Expected = {Done + "a ok", Done + "b failed",
                                             "error " + std::to_string(GetParam().Code)};
        if (GetParam().GoesOn)
            Expected.push_back(Done + "c ok");

        // Any failing entry makes the whole run false, whether or not it goes on.
        EXPECT_FALSE(Extracting ? RAR.Extract() : RAR.Test());
        std::vector<std::string> Outcome;
        for (const std::string& Line : Fake.Calls)
            if (Line.starts_with(Done) || Line.starts_with("error"))
                Outcome.push_back(Line);
        EXPECT_THAT(Outcome, ElementsAreArray(Expected));
        EXPECT_EQ(Fake.Calls.back(), "close");
        // Even runs ended early by a code close exactly the handles they opened.
        EXPECT_EQ(Fake.Opens, Fake.Closes);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, TRARFailure,
                         testing::Values(TFailureCase{16, true}, TFailureCase{12, true},
                                         TFailureCase{19, false}, TFailureCase{15, false},
                                         TFailureCase{22, false}, TFailureCase{24, false},
                                         TFailureCase{-1, false}),
                         [](const auto& Info) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // -1 is named "Code0Negative" rather than using a minus sign.
                             return "Code" +
                                    std::to_string(Info.param.Code < 0 ? 0 : Info.param.Code) +
                                    (Info.param.Code < 0 ? "Negative" : "");
                         });

// HandleOnFailure makes the scripted open return a handle despite OpenResult 15. Extract closes it
// before reporting the error, while Test and List report first and then close. In all three the
// archive comment is never reported.
TEST_F(TRARFake, OpenFailureClosesAReturnedHandleAndReportsTheCode) {
    Fake.Archive.OpenResult = 15;
    Fake.Archive.Comment = "not reported";
    Fake.Archive.Entries = {Entry("a")};
    Fake.Archive.HandleOnFailure = true;

    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, ElementsAre("open fake.rar mode 1 cmt 65535", "close", "error 15"));
    Fake.Calls.clear();
    EXPECT_FALSE(RAR.Test());
    EXPECT_THAT(Fake.Calls, ElementsAre("open fake.rar mode 1 cmt 65535", "error 15", "close"));
    Fake.Calls.clear();
    RAR.List();
    EXPECT_THAT(Fake.Calls, ElementsAre("open fake.rar mode 0 cmt 65535", "error 15", "close"));

    // Without a handle there is nothing to close.
    Fake.Archive.HandleOnFailure = false;
    Fake.Calls.clear();
    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, ElementsAre("open fake.rar mode 1 cmt 65535", "error 15"));
}

// List on Other makes it current. Extract and Test on RAR with an empty name then report 13 twice,
// make no library call at all, and leave CurrentRAR on Other.
TEST_F(TRARFake, EmptyArchiveNameIsReportedWithoutTouchingTheLibrary) {
    TRAR Other;
    Other.Library = TFakeUnRAR::Library();
    Other.SetArchiveName("other.rar");
    Other.List();
    ASSERT_EQ(CurrentRAR, &Other);
    Fake.Calls.clear();

    RAR.SetArchiveName("");
    EXPECT_FALSE(RAR.Extract());
    EXPECT_FALSE(RAR.Test());
    EXPECT_THAT(Fake.Calls, ElementsAre("error 13", "error 13"));
    EXPECT_EQ(CurrentRAR, &Other);
}

// How the headers end: 10 quietly; any other code, a broken header (12)
// included, reported and, for Extract and Test, a false result.
TEST_F(TRARFake, HeaderFailureEndsTheRun) {
    // EndCode 12 comes after both entries are read. So "extract b ok" is logged, then the final
    // read, the error and the close, and the result is false.
    Fake.Archive.Entries = {Entry("a"), Entry("b")};
    Fake.Archive.EndCode = 12;
    EXPECT_FALSE(RAR.Extract()) << "entries after a broken header were lost";
    EXPECT_EQ(Fake.Calls.end()[-3], "read");
    EXPECT_EQ(Fake.Calls.end()[-2], "error 12");
    EXPECT_EQ(Fake.Calls.back(), "close");
    EXPECT_THAT(Fake.Calls, testing::Contains("extract b ok"));
    Fake.Calls.clear();
    EXPECT_FALSE(RAR.Test());
    EXPECT_EQ(Fake.Calls.end()[-2], "error 12");

    Fake.Archive.EndCode = 10;
    Fake.Calls.clear();
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Fake.Calls, testing::Not(testing::Contains(testing::StartsWith("error"))));

    // A broken header on the second entry is reported once by each of Test, Extract and List,
    // giving a count of 3, and b is never tested.
    for (int Code : {12, 18, 22}) {
        Fake.Calls.clear();
        Fake.Archive.Entries[1].HeaderCode = Code;
        EXPECT_FALSE(RAR.Test());
        EXPECT_FALSE(RAR.Extract());
        RAR.List();
        EXPECT_THAT(Fake.Calls, testing::Not(testing::Contains(testing::StartsWith("testing b"))));
        EXPECT_EQ(std::count(Fake.Calls.begin(), Fake.Calls.end(), "error " + std::to_string(Code)),
                  3);
    }

    Fake.Calls.clear();
    Fake.Archive.Entries[1].HeaderCode = 12;
    RAR.List();
    // List reports the header error too, after listing a, and then closes.
    EXPECT_THAT(Fake.Calls,
                ElementsAre("open fake.rar mode 0 cmt 65535", "set volume callback", "read",
                            "list a", "process 0 -", "read", "error 12", "close"));
}

// "other" is outside both filters, so it is skipped, and that skip fails with 18. The filter
// "WANTED" matches "wanted" without regard to case. Every operation then ends with error 18 just
// before close.
TEST_F(TRARFake, FailedSkipEndsEveryOperation) {
    Fake.Archive.Entries = {Entry("wanted"), Entry("other"), Entry("wanted2")};
    Fake.Archive.Entries[1].SkipCode = 18;
    RAR.FilesToExtract().Add("wanted");
    RAR.FilesToTest().Add("WANTED");
    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, testing::IsSupersetOf({"extract wanted ok", "error 18"}));
    EXPECT_EQ(Fake.Calls.end()[-2], "error 18");
    EXPECT_EQ(Fake.Calls.back(), "close");
    Fake.Calls.clear();
    EXPECT_FALSE(RAR.Test());
    EXPECT_EQ(Fake.Calls.end()[-2], "error 18");
    Fake.Calls.clear();
    RAR.List();
    EXPECT_EQ(Fake.Calls.end()[-2], "error 18");
    EXPECT_EQ(Fake.Calls.back(), "close");
}

// SetFilesToExtract copies Names, so "never.txt", added afterwards, is not seen. "readme.txt"
// matches "README.TXT" ignoring case, but not "docs/readme.txt", since whole paths are compared.
// "LATE.txt", added while README.TXT is extracted, selects late.txt later in the same run.
TEST_F(TRARFake, NameFilterIgnoresCaseTakesWholePathsAndSeesNamesAddedDuringTheRun) {
    Fake.Archive.Entries = {Entry("README.TXT"), Entry("docs/readme.txt"), Entry("late.txt"),
                            Entry("never.txt")};
    TNameList Names;
    Names.Add("readme.txt");
    RAR.SetFilesToExtract(Names);
    Names.Add("never.txt");
    // The recorder's handler is kept and called first, so the "extracting" lines are still logged.
    auto Extracting = RAR.OnExtracting;
    RAR.OnExtracting = [&](TRAR* Sender, const RARHeaderData& File) {
        Extracting(Sender, File);
        Sender->FilesToExtract().Add("LATE.txt");
    };

    EXPECT_TRUE(RAR.Extract());
    std::vector<std::string> Extracted;
    for (const std::string& Line : Fake.Calls)
        if (Line.starts_with("extracting"))
            Extracted.push_back(Line);
    EXPECT_THAT(Extracted, ElementsAre("extracting README.TXT", "extracting late.txt"));
    // OnExtracting runs for both README.TXT and late.txt, so "LATE.txt" is added twice. A count of
    // 2 (readme.txt, LATE.txt) therefore also shows that the repeat added nothing.
    EXPECT_EQ(RAR.FilesToExtract().Count(), 2u) << "the property write copies, never adopts";
}

TEST_F(TRARFake, StopIsLookedAtAfterEachHeaderAndClearedWhenActedOn) {
    Fake.Archive.Comment = "c";
    Fake.Archive.Entries = {Entry("a"), Entry("b")};

    // A Stop set before the run is seen after the first header is read. Extract closes without
    // raising "extracting a", and still returns true.
    RAR.SetStop(true);
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Fake.Calls,
                ElementsAre("open fake.rar mode 1 cmt 65535", "comment 2 c", "set volume callback",
                            "set data callback", "set name callback", "read", "close"));
    // Acting on Stop clears it.
    EXPECT_FALSE(RAR.Stop());

    RAR.SetStop(true);
    Fake.Calls.clear();
    RAR.List();
    // List, by contrast, raises its list event for the first entry before it acts on Stop.
    EXPECT_THAT(Fake.Calls, ElementsAre("open fake.rar mode 0 cmt 65535", "comment 2 c",
                                        "set volume callback", "read", "list a", "close"));
    EXPECT_FALSE(RAR.Stop());
}

// A Stop set while the last entry is processed finds no header to act on;
// it ends with that run instead of stopping the next one at its first
// header, whichever operation the next one is and however the run ended.
struct TStopRunCase {
    const char* Name;
    // Whether the run is Test rather than Extract.
    bool Testing;
    // The entry that fails, with the code it fails with; none when empty.
    std::string Failing;
    int Code;
};

void PrintTo(const TStopRunCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TRARStopAtTheLastEntry : public TRARFake, public testing::WithParamInterface<TStopRunCase> {};

// StopAt has the recorder set Stop while the named entry is processed. It is b, the last entry,
// unless an entry fails. With "a" failing with 19, the run ends at a, so a becomes the last entry
// processed.
TEST_P(TRARStopAtTheLastEntry, StopNotActedOnDoesNotStopTheNextRun) {
    const TStopRunCase& Case = GetParam();
    Fake.Archive.Entries = {Entry("a"), Entry("b")};
    for (TFakeEntry& Made : Fake.Archive.Entries)
        if (Made.Name == Case.Failing)
            Made.ProcessCode = Case.Code;
    Events.StopAt = Case.Failing.empty() ? "b" : Case.Failing;

    if (Case.Testing)
        RAR.Test();
    else
        RAR.Extract();
    // The Stop came while the run's last entry was processed.
    EXPECT_EQ(LinesStartingWith(Fake.Calls, Case.Testing ? "testing" : "extracting").back(),
              (Case.Testing ? "testing " : "extracting ") + Events.StopAt);
    // A Stop that found no header to act on must be gone once the run ends.
    EXPECT_FALSE(RAR.Stop()) << "the Stop outlived its run";

    Events.StopAt.clear();
    for (TFakeEntry& Made : Fake.Archive.Entries)
        Made.ProcessCode = 0;
    Fake.Calls.clear();
    // With the failure codes cleared, the next Extract and List must each handle both entries.
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(LinesStartingWith(Fake.Calls, "extract "),
                ElementsAre("extract a ok", "extract b ok"));
    Fake.Calls.clear();
    RAR.List();
    EXPECT_THAT(LinesStartingWith(Fake.Calls, "list"), ElementsAre("list a", "list b"));
}

INSTANTIATE_TEST_SUITE_P(Runs, TRARStopAtTheLastEntry,
                         testing::Values(TStopRunCase{"Extract", false, "", 0},
                                         TStopRunCase{"Test", true, "", 0},
                                         TStopRunCase{"ExtractFailingWith16", false, "b", 16},
                                         TStopRunCase{"ExtractEndedBy19", false, "a", 19}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Locked2 is copied from Locked, so it keeps Flags 4 and both entries ask for a password. With no
// answers queued, the handler leaves the password empty, no "password " call is made, and the run
// still succeeds.
TEST_F(TRARFake, PasswordIsCarriedFromEntryToEntryAndAnEmptyOneIsNotSet) {
    TFakeEntry Locked = Entry("a");
    Locked.Flags = 4;
    TFakeEntry Locked2 = Locked;
    Locked2.Name = "b";
    Fake.Archive.Entries = {Locked, Locked2};

    // The handler leaves the text as it finds it: nothing is set.
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, testing::Not(testing::Contains(testing::StartsWith("password "))));

    Events.Passwords = {"one"};
    auto Asking = RAR.OnReqPassword;
    // Each answer queues that answer plus "+" for the next ask. So "password? b [one]" shows a's
    // password carried to b, and b is then given "one+".
    RAR.OnReqPassword = [&](TRAR* Sender, const RARHeaderData& File, std::string& Password) {
        Asking(Sender, File, Password);
        Events.Passwords = {Password + "+"};
    };
    Fake.Calls.clear();
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Fake.Calls, testing::IsSupersetOf({"password? a []", "password one",
                                                   "password? b [one]", "password one+"}));

    // A password starts empty in every run, and no handler means no call.
    Fake.Calls.clear();
    RAR.OnReqPassword = nullptr;
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, testing::Not(testing::Contains(testing::StartsWith("password"))));
}

// Without TargetDir, Extract passes no destination ("-"). The entry outside the filter is
// processed with RAR_SKIP (0), and that skip gets the destination too once one is set.
TEST_F(TRARFake, DestinationOnlyWhenTargetDirIsSetAndOnlyInExtract) {
    Fake.Archive.Entries = {Entry("a"), Entry("skipped")};
    RAR.FilesToExtract().Add("a");
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, testing::IsSupersetOf({"process 2 -", "process 0 -"}));

    RAR.SetTargetDir("/into");
    Fake.Calls.clear();
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, testing::IsSupersetOf({"process 2 /into", "process 0 /into"}));

    RAR.FilesToTest().Add("a");
    Fake.Calls.clear();
    // Test never passes the destination, for tested (1) and skipped (0) entries alike.
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Fake.Calls, testing::IsSupersetOf({"process 1 -", "process 0 -"}));
}

// The trailing 0 and 1 are RAR_VOL_ASK and RAR_VOL_NOTIFY. With no answer, the ask for part2 fails
// the entry with 15 and the run ends before "after".
TEST_F(TRARFake, MissingVolumeEndsTheRunWhenTheHandlerGivesUp) {
    TFakeEntry Split = Entry("big", {100});
    Split.Volumes = {{"fake.part2.rar", RAR_VOL_ASK}};
    Fake.Archive.Entries = {Split, Entry("after")};
    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, testing::IsSupersetOf(
                                {"volume fake.part2.rar 0", "extract big failed", "error 15"}));
    EXPECT_THAT(Fake.Calls, testing::Not(testing::Contains("extracting after")));

    // A volume asked for while a header is read reaches the handler too;
    // volumes that turn up once asked for are then notified.
    Events.AnswerMissingVolume = 1;
    // With an answer given, part2 is asked for once and then notified. part3 is asked for twice
    // while the next header is read, hence the count of 2, and is then notified.
    Fake.Archive.Entries[0].Volumes[0].AsksUntilFound = 1;
    Fake.Archive.Entries[1].VolumesBeforeHeader = {{"fake.part3.rar", RAR_VOL_ASK, 2}};
    Fake.Calls.clear();
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Fake.Calls,
                testing::IsSupersetOf({"volume fake.part2.rar 0", "volume fake.part2.rar 1",
                                       "volume fake.part3.rar 1", "extract after ok"}));
    EXPECT_EQ(std::count(Fake.Calls.begin(), Fake.Calls.end(), "volume fake.part3.rar 0"), 2);
}

// The second List's comment is 65535 characters and no longer fits. Sizes holding a single 65535
// shows OnComment is not raised for it.
TEST_F(TRARFake, CommentBufferIsToldOneByteLessThanItHolds) {
    // 65534 characters and the NUL fill the 65535 the library is told of.
    Fake.Archive.Comment = std::string(65534, 'c');
    std::vector<int> Sizes;
    RAR.OnComment = [&](TRAR*, const TComment& Comment) {
        Sizes.push_back(Comment.CommentSize);
        EXPECT_EQ(std::string(Comment.CommentText), Fake.Archive.Comment);
    };
    RAR.List();
    Fake.Archive.Comment += "c";
    RAR.List();
    EXPECT_THAT(Sizes, ElementsAre(65535));
}

// The 264-byte name fills the header's 260-byte name field with no NUL. The component keeps all
// 260 bytes, so the filter Long matches it and the name ending in "tail" matches nothing. "short"
// is filtered out, and Test tests nothing.
TEST_F(TRARFake, NameOf260BytesWithoutNulIsTakenWhole) {
    std::string Long(260, 'n');
    Fake.Archive.Entries = {Entry(Long + "tail"), Entry("short")};
    RAR.FilesToExtract().Add(Long);
    RAR.FilesToTest().Add(Long + "tail");
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, testing::Contains("extract " + Long + " ok"));
    EXPECT_THAT(Fake.Calls, testing::Not(testing::Contains("extracting short")));
    Fake.Calls.clear();
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Fake.Calls, testing::Not(testing::Contains(testing::StartsWith("testing"))));
}

// The position is an int. The running total after each 1 GiB block is 1<<30, 2<<30, 3<<30, then
// 4<<30, which wraps to 0; adding 5 gives 5. Read as unsigned, the values stay the byte count
// modulo 2^32.
TEST_F(TRARFake, PositionOfEntriesOver2GiBWrapsInsteadOfOverflowing) {
    Fake.Archive.Entries = {Entry("huge", {1 << 30, 1 << 30, 1 << 30, 1 << 30, 5})};
    Fake.Archive.Entries[0].UnpSize = (uint64_t{1} << 32) + 5;
    std::vector<unsigned> Positions;
    RAR.OnProcessData = [&](TRAR*, unsigned char*, int, int Position) {
        Positions.push_back(static_cast<unsigned>(Position));
        return 1;
    };
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Positions, ElementsAre(1u << 30, 2u << 30, 3u << 30, 0u, 5u));
}

// The callbacks were registered before the handlers were cleared, and the library still calls them
// for the second block and the volume. They must do without a handler rather than fail the entry.
TEST_F(TRARFake, HandlerRemovedDuringTheRunLetsTheLibraryGoOn) {
    Fake.Archive.Entries = {Entry("a", {10, 10})};
    Fake.Archive.Entries[0].Volumes = {{"v2", RAR_VOL_NOTIFY}};
    RAR.OnExtracting = [](TRAR* Sender, const RARHeaderData&) {
        Sender->OnProcessData = nullptr;
        Sender->OnVolumeChange = nullptr;
    };
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Fake.Calls, testing::Contains("extract a ok"));
}

// The exception thrown in the data callback surfaces only from Extract. Entry b is never reached,
// yet the handle is still closed.
TEST_F(TRARFake, HandlerExceptionInACallbackComesOutAfterTheLibraryReturns) {
    Fake.Archive.Entries = {Entry("a", {10, 10}), Entry("b", {10})};
    RAR.OnProcessData = [](TRAR*, unsigned char*, int, int) -> int {
        throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(RAR.Extract(), std::runtime_error);
    EXPECT_THAT(Fake.Calls, testing::Not(testing::Contains("extracting b")));
    EXPECT_EQ(Fake.Calls.back(), "close");

    // The next run starts clean.
    RAR.OnProcessData = nullptr;
    // Nothing from the failed run carries over.
    EXPECT_TRUE(RAR.Extract());
}

// The password of encrypted headers is asked for before the first header,
// with a record that names no entry; a handler's exception there leaves no
// handle open.
TEST_F(TRARFake, EncryptedHeadersAskForThePasswordBeforeTheFirstHeader) {
    // With encrypted headers, the password is asked for right after open and before the first
    // read, with an empty entry name.
    Fake.Archive.EncryptedHeaders = true;
    Fake.Archive.Entries = {Entry("a")};
    Events.Passwords = {"secret"};
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(std::vector<std::string>(Fake.Calls.begin(), Fake.Calls.begin() + 3),
                ElementsAre(testing::StartsWith("open "), "password?  []", "password secret"));

    // A handler that throws at that first ask still gets the handle closed before the exception
    // leaves Extract.
    RAR.OnReqPassword = [](TRAR*, const RARHeaderData&, std::string&) {
        throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(RAR.Extract(), std::runtime_error);
    EXPECT_EQ(Fake.Calls.back(), "close");
}

TEST(TRARErrorText, GivesTheTextOfEachCode) {
    // Codes the table does not name, here 9, 21, 25, 0 and -1, all give "Unknown error".
    const std::pair<int, const char*> Cases[] = {
        {9, "Unknown error"},
        {10, "End of archive"},
        {11, "Not enough memory to initialize data structures"},
        {12, "CRC error, data damaged"},
        {13, "File is not valid RAR archive"},
        {14, "Unknown packing method: the archive needs a newer version"},
        {15, "File open error"},
        {16, "File create error"},
        {17, "File close error"},
        {18, "Read error"},
        {19, "Write error"},
        {20, "Buffer is too small for comment"},
        {21, "Unknown error"},
        {22, "Password required"},
        {23, "Referenced file missing"},
        {24, "Wrong password"},
        {25, "Unknown error"},
        {0, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const auto& [Code, Text] : Cases)
        EXPECT_EQ(TRAR::GetErrorText(Code), Text) << "code " << Code;
}

} // namespace
