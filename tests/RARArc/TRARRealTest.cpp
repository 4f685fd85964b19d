// The component over the real UnRAR library, on archives that rar makes while
// the tests run; extracted trees are compared byte for byte with their source.

#include "TEventRecorder.h"
#include "tests/support/ProcessCounters.h"
#include "tests/support/Rar5Blocks.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <set>

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

namespace {

class TRARReal : public TRecordedRAR {
protected:
    // Makes the source tree and packs it into Dir/Name with the given
    // switches, the top-level names in the order of Files.
    void Pack(const std::string& Name, const std::string& Switches,
              const std::vector<TTreeFile>& Files) {
        MakeTree(Dir / "src", Files);
        std::string Names;
        for (const TTreeFile& File : Files) {
            std::string Top = "'" + File.Name.substr(0, File.Name.find('/')) + "'";
            if (Names.find(Top) == std::string::npos)
                Names += " " + Top;
        }
        RunRar(Dir / "src", "a -r " + Switches + " ../" + Name + Names);
        RAR.SetArchiveName(Dir / Name);
    }
};

const std::vector<TTreeFile> Tree = {
    {"readme.txt", "read me\n"},
    {"empty.dat", ""},
    {"bin/tool.bin", SampleBytes(70000, 2)},
    {"docs/guide/part one.txt", SampleBytes(3000, 3)},
    {"docs/empty folder/", ""},
};

// Archives with the quick-open record in full (-qo+), in part (rar's default,
// which keeps copies of the headers of larger files only) and without it
// (-qo-) give the same results. The library reads headers from the record's
// copies where it has them; it read the record again from its start for
// nearly every entry whose header had no copy there, which our build of it
// no longer does.
struct TQuickOpenCase {
    const char* Name;
    // rar's switches besides -qo.
    const char* Switches;
};

class TRARRealQuickOpen : public TRARReal, public testing::WithParamInterface<TQuickOpenCase> {
protected:
    // Packs QuickOpenTree into Dir/arc with the row's switches and Record,
    // extracts, tests and lists it, and returns every event in order.
    std::vector<std::string> Transcript(const std::string& Record);
    // The same through the library's own calls, for archives whose headers
    // are encrypted: the component cannot give a password before the first
    // header, so it cannot open them. Returns each call's result.
    std::vector<std::string> LibraryTranscript(const std::string& Record);

    std::string Packed(const std::string& Record) {
        for (const char* Folder : {"src", "arc", "out"})
            std::filesystem::remove_all(Dir / Folder);
        std::filesystem::create_directories(Dir / "arc");
        Pack("arc/arc.rar", GetParam().Switches + (" " + Record), QuickOpenTree);
        // The archive, or the first of its volumes.
        std::set<std::string> Names;
        for (const auto& File : std::filesystem::directory_iterator(Dir / "arc"))
            Names.insert(File.path().string());
        return *Names.begin();
    }

    static const std::vector<TTreeFile> QuickOpenTree;
};

// Many files of a few KiB, where rar's default keeps copies of only some
// headers, beside the tree of the other tests.
const std::vector<TTreeFile> TRARRealQuickOpen::QuickOpenTree = [] {
    std::vector<TTreeFile> Files = Tree;
    for (unsigned I = 0; I < 24; ++I)
        Files.push_back(
            {"many/file" + std::to_string(I) + ".txt", SampleBytes(200 + I * 500, 30 + I)});
    return Files;
}();

std::vector<std::string> TRARRealQuickOpen::Transcript(const std::string& Record) {
    SCOPED_TRACE("rar a " + std::string(GetParam().Switches) + " " + Record);
    RAR.SetArchiveName(Packed(Record));
    Log.clear();

    EXPECT_TRUE(RAR.Extract());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    EXPECT_THAT(Matching("error"), ElementsAre());
    EXPECT_THAT(Log, IsSupersetOf({"extracting bin/tool.bin", "extract bin/tool.bin ok",
                                   "extract empty.dat ok"}));
    EXPECT_THAT(Matching("data"), Contains(testing::EndsWith(" 70000")));

    const size_t Tested = Log.size();
    EXPECT_TRUE(RAR.Test());
    std::vector<std::string> TestLog(Log.begin() + Tested, Log.end());
    EXPECT_THAT(LinesStartingWith(TestLog, "tested"),
                Contains("tested docs/guide/part one.txt ok"));
    EXPECT_THAT(LinesStartingWith(TestLog, "tested"), Not(Contains(testing::EndsWith("failed"))));
    EXPECT_THAT(LinesStartingWith(TestLog, "data"), ElementsAre()) << "Test never hands out data";

    const size_t Listed = Log.size();
    RAR.List();
    std::vector<std::string> ListLog(Log.begin() + Listed, Log.end());
    EXPECT_EQ(LinesStartingWith(ListLog, "list").size(), QuickOpenTree.size() + 4)
        << "every entry and the folders bin, docs, docs/guide and many";
    EXPECT_THAT(ListLog, IsSupersetOf({"list readme.txt", "list docs/empty folder", "list docs",
                                       "list many/file23.txt"}));
    EXPECT_THAT(Matching("error"), ElementsAre());
    // The record takes room in the volumes, so they split elsewhere.
    std::erase_if(Log, [](const std::string& Line) { return Line.starts_with("volume "); });
    return Log;
}

std::vector<std::string> TRARRealQuickOpen::LibraryTranscript(const std::string& Record) {
    SCOPED_TRACE("rar a " + std::string(GetParam().Switches) + " " + Record);
    std::string Archive = Packed(Record);
    std::string Target = Dir / "out";
    std::string Password = "secret";
    std::vector<std::string> Calls;
    for (auto [Mode, Operation] :
         {std::pair{RAR_OM_EXTRACT, RAR_EXTRACT}, std::pair{RAR_OM_EXTRACT, RAR_TEST},
          std::pair{RAR_OM_LIST, RAR_SKIP}}) {
        RAROpenArchiveData Open{};
        Open.ArcName = Archive.data();
        Open.OpenMode = Mode;
        void* Handle = RAROpenArchive(&Open);
        Calls.push_back("open " + std::to_string(Open.OpenResult));
        if (!Handle)
            continue;
        RARSetPassword(Handle, Password.data());
        RARHeaderData Header{};
        int Code;
        while ((Code = RARReadHeader(Handle, &Header)) == 0)
            Calls.push_back(
                std::string(Header.FileName) + " " +
                std::to_string(RARProcessFile(Handle, Operation, Target.data(), nullptr)));
        Calls.push_back("end " + std::to_string(Code));
        RARCloseArchive(Handle);
    }
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    EXPECT_THAT(Calls, Contains("bin/tool.bin 0"));
    EXPECT_THAT(Calls, testing::Each(AnyOf(testing::EndsWith(" 0"), "end 10")));
    return Calls;
}

TEST_P(TRARRealQuickOpen, ExtractsTestsAndListsATreeAlikeWithAndWithoutTheRecord) {
    const bool EncryptedHeaders = std::string(GetParam().Switches).find("-hp") != std::string::npos;
    auto Run = [&](const std::string& Record) {
        return EncryptedHeaders ? LibraryTranscript(Record) : Transcript(Record);
    };
    std::vector<std::string> Without = Run("-qo-");
    EXPECT_EQ(Run(""), Without) << "with copies of some headers";
    EXPECT_EQ(Run("-qo+"), Without) << "with copies of every header";
}

INSTANTIATE_TEST_SUITE_P(
    Archives, TRARRealQuickOpen,
    testing::Values(TQuickOpenCase{"Plain", ""}, TQuickOpenCase{"Solid", "-s"},
                    TQuickOpenCase{"Volumes", "-v20k"}, TQuickOpenCase{"SolidVolumes", "-s -v20k"},
                    TQuickOpenCase{"EncryptedHeaders", "-hpsecret"},
                    TQuickOpenCase{"EncryptedSolidVolumes", "-hpsecret -s -v20k"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Extracting or testing reads the archive about once, however many entries
// it has. The library read the whole quick-open record again for nearly every
// entry whose header had no copy there, so what it read grew with the number
// of entries times the size of the record. On the archive below (3,000
// entries, 1,577,842 bytes, of which about 6,000 are the record) our build
// reads 1,711,204 bytes in 14,621 calls, to extract as to test; the library
// without our patch read 18,905,804 bytes in 17,506 calls, twelve times the
// archive. The bound is three times.
struct TReadBoundCase {
    const char* Name;
    bool (TRAR::*Run)();
};
void PrintTo(const TReadBoundCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TRARQuickOpenReads : public TRARReal, public testing::WithParamInterface<TReadBoundCase> {};

TEST_P(TRARQuickOpenReads, RecordIsNotReadAgainForEveryEntry) {
    // Every thirtieth file packs to well above 4 KB, so rar's default record
    // keeps a copy of its header; the others are a few hundred bytes.
    std::vector<TTreeFile> Files;
    for (unsigned I = 0; I < 3000; ++I)
        Files.push_back(
            {"many/" + std::to_string(I) + ".txt", SampleBytes(I % 30 ? 300 : 40000, I)});
    Pack("no-record.rar", "-qo-", Files);
    RunRar(Dir / "src", "a -r ../many.rar many");
    const uintmax_t Size = std::filesystem::file_size(Dir / "many.rar");
    const uintmax_t SizeWithoutRecord = std::filesystem::file_size(Dir / "no-record.rar");
    ASSERT_GT(Size, SizeWithoutRecord + 3000) << "a record with copies of 100 headers";
    ASSERT_LT(Size, SizeWithoutRecord + 30000) << "and not of all 3,000";
    RAR.SetArchiveName(Dir / "many.rar");

    const TReadCounts Before = ReadsSoFar();
    EXPECT_TRUE((RAR.*GetParam().Run)());
    const TReadCounts After = ReadsSoFar();
    EXPECT_THAT(Matching("error"), ElementsAre());
    EXPECT_LT(After.Bytes - Before.Bytes, 3 * Size)
        << "read calls: " << After.Calls - Before.Calls << ", archive: " << Size
        << " bytes, record: " << Size - SizeWithoutRecord;
}

INSTANTIATE_TEST_SUITE_P(Operations, TRARQuickOpenReads,
                         testing::Values(TReadBoundCase{"Extract", &TRAR::Extract},
                                         TReadBoundCase{"Test", &TRAR::Test}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TRARReal, MultiVolumeSetIsFollowedAcrossVolumes) {
    Pack("set.rar", "-m0 -v30k", {{"big.bin", SampleBytes(80000, 4)}, {"small.txt", "s"}});
    ASSERT_TRUE(std::filesystem::exists(Dir / "set.part3.rar"));
    RAR.SetArchiveName(Dir / "set.part1.rar");

    EXPECT_TRUE(RAR.Extract());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    EXPECT_THAT(Log, IsSupersetOf({"volume " + (Dir / "set.part2.rar") + " 1",
                                   "volume " + (Dir / "set.part3.rar") + " 1"}));
    EXPECT_THAT(Matching("error"), ElementsAre());

    Log.clear();
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Matching("tested"), ElementsAre("tested big.bin ok", "tested small.txt ok"));
    Log.clear();
    RAR.List();
    EXPECT_THAT(Matching("list"), ElementsAre("list big.bin", "list small.txt"));
}

TEST_F(TRARReal, MissingLaterVolumeIsAskedForAndGivingUpEndsTheRun) {
    Pack("set.rar", "-m0 -v30k", {{"big.bin", SampleBytes(80000, 4)}, {"small.txt", "s"}});
    std::filesystem::remove(Dir / "set.part2.rar");
    RAR.SetArchiveName(Dir / "set.part1.rar");

    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Log, Contains("volume " + (Dir / "set.part2.rar") + " 0"));
    EXPECT_THAT(Log, Contains("extract big.bin failed"));
    EXPECT_EQ(Matching("error").size(), 1u);
    EXPECT_THAT(Log, Not(Contains("extracting small.txt")));
}

TEST_F(TRARReal, ArchiveCommentComesOnceBeforeTheFirstEntry) {
    const std::string Note = "Release notes\nline two";
    WriteFile(Dir / "note.txt", Note);
    Pack("commented.rar", "-z../note.txt", {{"a.txt", "a"}, {"b.txt", "b"}});

    EXPECT_TRUE(RAR.Extract());
    // The size counts the terminating NUL, as the library reports it.
    const std::string Expected = "comment " + std::to_string(Note.size() + 1) + " " + Note;
    ASSERT_THAT(Matching("comment"), ElementsAre(Expected));
    EXPECT_EQ(Log.front(), Expected);
    Log.clear();
    RAR.List();
    EXPECT_EQ(Log.front(), Expected);
    EXPECT_EQ(Matching("comment").size(), 1u);
}

TEST_F(TRARReal, EncryptedEntriesNeedTheRightPassword) {
    Pack("locked.rar", "-psecret", {{"a.txt", SampleBytes(5000, 5)}, {"b/c.txt", "c"}});

    Events.Passwords = {"secret"};
    EXPECT_TRUE(RAR.Extract());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    // The handler is asked for every entry and sees the text it gave before.
    EXPECT_THAT(Matching("password?"), Contains("password? b/c.txt [secret]"));

    std::filesystem::remove_all(Dir / "out");
    Log.clear();
    Events.Passwords = {"wrong"};
    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("extract "), ElementsAre(testing::EndsWith("failed")));
    EXPECT_THAT(Matching("error"), ElementsAre("error 24"));
    EXPECT_EQ(TRAR::GetErrorText(24), "Wrong password");

    Log.clear();
    RAR.OnReqPassword = nullptr;
    EXPECT_FALSE(RAR.Test());
    EXPECT_THAT(Matching("tested"), ElementsAre(testing::EndsWith("failed")));
    EXPECT_THAT(Matching("error"), ElementsAre("error 22"));
    EXPECT_EQ(TRAR::GetErrorText(22), "Password required");
}

// A release whose headers are encrypted with the release password: the
// component asks for the password once, with a record that names no entry,
// and reads the headers with it. It did not ask, and installed nothing. The
// library needs the password after the open, or while it opens an archive
// with a comment, which is encrypted too.
TEST_F(TRARReal, EncryptedHeadersAskForThePasswordAndTheSetInstalls) {
    WriteFile(Dir / "note.txt", "release notes");
    for (const char* Switches : {"", "-z../note.txt"}) {
        SCOPED_TRACE(std::string("rar a ") + Switches);
        std::filesystem::remove_all(Dir / "src");
        for (const char* Volume : {"hidden.part1.rar", "hidden.part2.rar"})
            std::filesystem::remove(Dir / Volume);
        Pack("hidden.rar", std::string("-hpsecret -m0 -v12k ") + Switches,
             {{"a.txt", SampleBytes(9000, 7)}, {"b/c.bin", SampleBytes(9000, 8)}});
        RAR.SetArchiveName(Dir / "hidden.part1.rar");
        RAR.OnReqPassword = nullptr;
        TEventRecorder Recorder(RAR, Log);
        std::filesystem::remove_all(Dir / "out");
        Log.clear();

        Recorder.Passwords = {"secret"};
        EXPECT_TRUE(RAR.Extract());
        EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
        EXPECT_THAT(Matching("error"), ElementsAre());
        ASSERT_THAT(Matching("password?"), Not(testing::IsEmpty()));
        EXPECT_EQ(Matching("password?")[0], "password?  []");
        Log.clear();
        EXPECT_TRUE(RAR.Test());
        EXPECT_THAT(Matching("tested"),
                    ElementsAre("tested a.txt ok", "tested b/c.bin ok", "tested b ok"));

        std::filesystem::remove_all(Dir / "out");
        Log.clear();
        Recorder.Passwords = {"wrong"};
        EXPECT_FALSE(RAR.Extract());
        EXPECT_THAT(Log, ElementsAre("password?  []", "error 24"));
        EXPECT_FALSE(std::filesystem::exists(Dir / "out"));

        // Without a password from the handler, or without a handler, the
        // password stays missing; listing never asks.
        Log.clear();
        Recorder.Passwords = {""};
        EXPECT_FALSE(RAR.Extract());
        RAR.OnReqPassword = nullptr;
        EXPECT_FALSE(RAR.Test());
        RAR.List();
        EXPECT_THAT(Log, ElementsAre("password?  []", "error 22", "error 22", "error 22"));
        EXPECT_FALSE(std::filesystem::exists(Dir / "out"));
    }
}

// An entry packed with a method the library does not know (from a newer
// version of the format): the library's code for it is the one of an unknown
// comment format, whose text told the user something false.
TEST_F(TRARReal, EntryOfAnUnknownMethodSaysTheArchiveNeedsANewerVersion) {
    Pack("new.rar", "-qo-", {{"new.txt", SampleBytes(5000, 9)}, {"old.txt", "known"}});
    std::string Bytes = ReadFile(Dir / "new.rar");
    const TRar5Block New = FindRar5File(Bytes, "new.txt");
    // Before the name: its compression record (a number of two bytes here,
    // seven bits each, low bits first), host system and name length (a byte
    // each). The record's bits 0-5 are the format version, 7-9 the method.
    const size_t Compression = Bytes.find("new.txt", New.Start) - 4;
    ASSERT_EQ(Bytes[Compression] & 0xff, 0x80) << "format version 0";
    ASSERT_NE(Bytes[Compression + 1] & 7, 0) << "packed, not stored";
    Bytes[Compression] = static_cast<char>(0x85);
    FixRar5HeaderCrc(Bytes, New);
    WriteFile(Dir / "new.rar", Bytes);

    EXPECT_FALSE(RAR.Extract());
    // Like every code but 12 and 16, it ends the run.
    EXPECT_THAT(Matching("extract "), ElementsAre("extract new.txt failed"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 14"));
    EXPECT_EQ(TRAR::GetErrorText(14), "Unknown packing method: the archive needs a newer version");
    EXPECT_FALSE(std::filesystem::exists(Dir / "out/new.txt"));
}

TEST_F(TRARReal, DamagedEntryIsReportedAndTheRunGoesOn) {
    const std::string Damaged = "damaged entry text " + std::string(2000, 'd');
    Pack("damaged.rar", "-m0", {{"1.txt", "first"}, {"2.txt", Damaged}, {"3.txt", "third"}});
    std::string Bytes = ReadFile(Dir / "damaged.rar");
    size_t At = Bytes.find(Damaged);
    ASSERT_NE(At, std::string::npos);
    Bytes[At + 100] ^= 0x20;
    WriteFile(Dir / "damaged.rar", Bytes);

    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("extract "),
                ElementsAre("extract 1.txt ok", "extract 2.txt failed", "extract 3.txt ok"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 12"));
    EXPECT_EQ(ReadFile(Dir / "out/3.txt"), "third");

    Log.clear();
    EXPECT_FALSE(RAR.Test());
    EXPECT_THAT(Matching("tested"),
                ElementsAre("tested 1.txt ok", "tested 2.txt failed", "tested 3.txt ok"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 12"));
}

TEST_F(TRARReal, TruncatedArchiveFailsWithoutReportingSuccessForTheCutEntry) {
    Pack("cut.rar", "-m0", {{"1.txt", "first"}, {"2.bin", SampleBytes(50000, 6)}});
    std::filesystem::resize_file(Dir / "cut.rar", 30000);

    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("extract "), ElementsAre("extract 1.txt ok", "extract 2.bin failed"));
    // The cut entry's data, then the headers that end without the end of
    // the archive.
    EXPECT_THAT(Matching("error"), ElementsAre("error 12", "error 12"));
    EXPECT_EQ(ReadFile(Dir / "out/1.txt"), "first");
}

TEST_F(TRARReal, UnwritableDestinationFailsEachEntryAndGoesOn) {
    Pack("plain.rar", "", {{"a.txt", "a"}, {"b.txt", "b"}});
    // A file where the destination folder should be fails for root too.
    WriteFile(Dir / "out", "not a folder");

    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("extract "), ElementsAre("extract a.txt failed", "extract b.txt failed"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 16", "error 16"));
}

// A destination on a small file system of its own, unmounted when the test
// ends; Mounted() is false where the machine refuses the mount.
class TSmallVolume {
public:
    explicit TSmallVolume(const std::string& Path) : FPath(Path) {
        std::filesystem::create_directories(Path);
        FMounted = RunCommand("mount -t tmpfs -o size=64k tmpfs '" + Path + "' 2>/dev/null") == 0;
    }
    ~TSmallVolume() {
        if (FMounted)
            RunCommand("umount '" + FPath + "'");
    }
    bool Mounted() const { return FMounted; }

private:
    std::string FPath;
    bool FMounted;
};

TEST_F(TRARReal, FullDiskIsAWriteErrorThatEndsTheRun) {
    TSmallVolume Volume(Dir / "out");
    if (!Volume.Mounted())
        GTEST_SKIP() << "mounting a 64 KiB tmpfs was refused here, so a full disk cannot be made";
    Pack("big.rar", "", {{"1.bin", SampleBytes(200000, 7)}, {"2.txt", "small"}});

    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("extract "), ElementsAre("extract 1.bin failed"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 19"));
    EXPECT_EQ(TRAR::GetErrorText(19), "Write error");
}

TEST_F(TRARReal, NameListsPickEntriesWhateverTheirCase) {
    Pack("plain.rar", "", Tree);
    RAR.FilesToExtract().Add("README.TXT");
    RAR.FilesToExtract().Add("BIN/Tool.bin");
    RAR.FilesToTest().Add("Docs/Guide/Part One.txt");

    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("extracting"),
                ElementsAre("extracting readme.txt", "extracting bin/tool.bin"));
    EXPECT_EQ(ReadFile(Dir / "out/bin/tool.bin"), Tree[2].Bytes);
    EXPECT_FALSE(std::filesystem::exists(Dir / "out/empty.dat"));

    Log.clear();
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Matching("test"), ElementsAre("testing docs/guide/part one.txt",
                                              "tested docs/guide/part one.txt ok"));
}

TEST_F(TRARReal, StopBeforeTheRunAndDuringTheLastEntry) {
    Pack("plain.rar", "", {{"a.txt", "a"}, {"b.txt", "b"}});

    RAR.SetStop(true);
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("extract"), ElementsAre());
    EXPECT_FALSE(RAR.Stop());

    // Set during the last entry, the Stop finds no header to act on and ends
    // with the run: the next run extracts everything.
    Events.StopAt = "b.txt";
    EXPECT_TRUE(RAR.Extract());
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    EXPECT_FALSE(RAR.Stop());
    Events.StopAt.clear();
    std::filesystem::remove_all(Dir / "out");
    Log.clear();
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("extract "), ElementsAre("extract a.txt ok", "extract b.txt ok"));
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
}

TEST_F(TRARReal, NamesOutsideAsciiArriveIntactUnderTheCLocale) {
    const std::string Name = "Gr\xc3\xbc\xc3\x9f"
                             "e/na\xc3\xafve \xe2\x82\xac.txt";
    Pack("utf8.rar", "", {{Name, "euro"}});
    std::string Saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    locale_t Before = uselocale(nullptr);

    bool Extracted = RAR.Extract();
    locale_t After = uselocale(nullptr);
    std::setlocale(LC_ALL, Saved.c_str());

    EXPECT_TRUE(Extracted);
    EXPECT_EQ(After, Before) << "the run must give the thread its locale back";
    EXPECT_EQ(ReadFile(Dir / ("out/" + Name)), "euro");
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
    EXPECT_THAT(Log, Contains("extracting " + Name));
}

// Input that is not an archive: every operation reports an error, Extract
// and Test give false, nothing is reported as extracted, nothing crashes.
TEST_F(TRARReal, BadInputIsAnErrorEveryTime) {
    WriteFile(Dir / "empty.rar", "");
    WriteFile(Dir / "garbage.rar", SampleBytes(5000, 7));
    Pack("plain.rar", "", {{"a.txt", SampleBytes(4000, 8)}});
    // The signature cut short.
    std::string Head = ReadFile(Dir / "plain.rar").substr(0, 6);
    WriteFile(Dir / "head.rar", Head);
    std::filesystem::create_directory(Dir / "folder.rar");

    for (std::string Name : {"missing.rar", "empty.rar", "garbage.rar", "head.rar", "folder.rar"}) {
        SCOPED_TRACE(Name);
        RAR.SetArchiveName(Dir / Name);
        Log.clear();
        EXPECT_FALSE(RAR.Extract());
        EXPECT_FALSE(RAR.Test());
        RAR.List();
        EXPECT_EQ(Matching("error").size(), 3u);
        EXPECT_THAT(Log, testing::Each(StartsWith("error "))) << "no event but the error";
    }
    RAR.SetArchiveName("");
    Log.clear();
    EXPECT_FALSE(RAR.Extract());
    RAR.List();
    EXPECT_THAT(Matching("error"), ElementsAre("error 13", StartsWith("error ")));
}

} // namespace
