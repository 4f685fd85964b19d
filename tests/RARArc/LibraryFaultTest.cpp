// Faults of the UnRAR library that our build of it mends (libunrar/patches/),
// each shown on an archive that rar makes and the test then damages.

#include "TEventRecorder.h"
#include "tests/support/Rar4Writer.h"
#include "tests/support/Rar5Blocks.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <malloc.h>
#include <random>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

namespace fs = std::filesystem;

namespace {

class TRARLibraryFault : public TRecordedRAR {
protected:
    // Makes Files under Dir/src and packs them into Dir/Name, in their order.
    std::string Pack(const std::string& Name, const std::string& Switches,
                     const std::vector<TTreeFile>& Files) {
        MakeTree(Dir / "src", Files);
        std::string Names;
        for (const TTreeFile& File : Files)
            Names += " '" + File.Name + "'";
        RunRar(Dir / "src", "a " + Switches + " ../" + Name + Names);
        RAR.SetArchiveName(Dir / Name);
        return ReadFile(Dir / Name);
    }
};

// An encrypted RAR 5 entry names the count of its key derivation as a power
// of two. The library refuses counts above 2^24 but went on without a key: the
// password check read an unset value, and when the header's checksum was also
// wrong (which skips that check) the data was decrypted with an AES key
// schedule that was never set up, which crashed.
struct TKdfCountCase {
    const char* Name;
    uint8_t Lg2Count;
    bool FixCrc;
    // What extracting and testing report.
    std::vector<std::string> Done;
    std::vector<std::string> Errors;
};

void PrintTo(const TKdfCountCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TRARKdfCount : public TRARLibraryFault, public testing::WithParamInterface<TKdfCountCase> {};

// While it lives, glibc fills memory it hands out with a byte other than 0
// (as MALLOC_PERTURB_ does), so memory that is used unset holds values that
// show, instead of the zeros of fresh pages.
class TMallocPerturb {
public:
    TMallocPerturb() { mallopt(M_PERTURB, 0x41); }
    ~TMallocPerturb() { mallopt(M_PERTURB, 0); }
};

TEST_P(TRARKdfCount, EntryWithKdfCountAboveTheLimitIsAnErrorNotACrash) {
    const TKdfCountCase& Case = GetParam();
    const std::string Second = "second entry";
    // Without a quick-open record, which would hold a second copy of the header.
    std::string Bytes = Pack("locked.rar", "-psecret -qo-",
                             {{"first.txt", SampleBytes(20000, 11)}, {"second.txt", Second}});
    TRar5Block First = FindRar5File(Bytes, "first.txt");
    const TRar5Extra* Crypt = First.Extra(TRar5Block::ExtraCrypt);
    ASSERT_NE(Crypt, nullptr);
    // The record holds its version and flags (one byte each here), then the count.
    ASSERT_EQ(Bytes[Crypt->Data], 0) << "encryption record of version 0";
    ASSERT_EQ(Bytes[Crypt->Data + 2], 15) << "rar's own count is 2^15";
    Bytes[Crypt->Data + 2] = static_cast<char>(Case.Lg2Count);
    if (Case.FixCrc)
        FixRar5HeaderCrc(Bytes, First);
    WriteFile(Dir / "locked.rar", Bytes);
    Events.Passwords = {"secret"};
    TMallocPerturb Perturb;

    EXPECT_FALSE(RAR.Extract());
    EXPECT_EQ(Matching("extract "), Case.Done);
    EXPECT_EQ(Matching("error"), Case.Errors);
    EXPECT_FALSE(fs::exists(Dir / "out/first.txt"));
    // The entry after it is whole when the run went on to it.
    EXPECT_EQ(ReadFile(Dir / "out/second.txt"), Case.Done.size() == 2 ? Second : "");

    Log.clear();
    EXPECT_FALSE(RAR.Test());
    std::vector<std::string> Tested = Case.Done;
    for (std::string& Line : Tested)
        Line.replace(0, 7, "tested");
    EXPECT_EQ(Matching("tested"), Tested);
    EXPECT_EQ(Matching("error"), Case.Errors);
}

INSTANTIATE_TEST_SUITE_P(
    Records, TRARKdfCount,
    testing::Values(
        // The broken header is damaged data for its entry, reported once,
        // and the run goes on.
        TKdfCountCase{"AboveTheLimitWithBrokenHeader",
                      25,
                      false,
                      {"extract first.txt failed", "extract second.txt ok"},
                      {"error 12"}},
        TKdfCountCase{"HighestWithBrokenHeader",
                      255,
                      false,
                      {"extract first.txt failed", "extract second.txt ok"},
                      {"error 12"}},
        // The password check fails, which ends the run.
        TKdfCountCase{
            "AboveTheLimitWithSoundHeader", 25, true, {"extract first.txt failed"}, {"error 24"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

const std::vector<TTreeFile> CutTree = {
    {"1.txt", "the first entry"},         {"2.bin", SampleBytes(20000, 21)}, {"3.txt", "third"},
    {"dir/4.bin", SampleBytes(9000, 22)}, {"5.txt", "fifth and last"},
};

// Places to cut an archive after the block of its entry of the given name:
// at every later block's start, inside its checksum, inside and at the end
// of its header, inside its data, and one byte before the end.
std::vector<size_t> CutsAfter(const std::vector<TRar5Block>& Blocks, const std::string& First) {
    const size_t Size = Blocks.back().End;
    std::vector<size_t> Cuts;
    bool After = false;
    for (const TRar5Block& Block : Blocks) {
        if (After) {
            for (size_t Cut : {Block.Start, Block.Start + 2, (Block.Start + Block.HeaderEnd) / 2,
                               Block.HeaderEnd, (Block.HeaderEnd + Block.End) / 2})
                if (Cut < Size - 1 && (Cuts.empty() || Cut > Cuts.back()))
                    Cuts.push_back(Cut);
        }
        After = After || (Block.Type == TRar5Block::FileBlock && Block.Name == First);
    }
    Cuts.push_back(Size - 1);
    return Cuts;
}

// An archive cut short after its first entry read as a clean end of the
// archive: the entries after the cut went missing without a word.
TEST_F(TRARLibraryFault, ArchiveCutAfterItsFirstEntryIsAnErrorNotACleanEnd) {
    for (const char* Switches : {"-m0", "", "-s"}) {
        SCOPED_TRACE(std::string("rar a ") + Switches);
        fs::remove_all(Dir / "src");
        std::string Whole = Pack("whole.rar", Switches, CutTree);
        std::vector<TRar5Block> Blocks = ReadRar5Blocks(Whole);
        RAR.SetArchiveName(Dir / "cut.rar");

        for (size_t Cut : CutsAfter(Blocks, "1.txt")) {
            SCOPED_TRACE("cut at " + std::to_string(Cut) + " of " + std::to_string(Whole.size()));
            WriteFile(Dir / "cut.rar", Whole.substr(0, Cut));
            fs::remove_all(Dir / "out");
            Log.clear();

            EXPECT_FALSE(RAR.Extract());
            EXPECT_THAT(Matching("error"), Not(IsEmpty()));
            for (const TRar5Block& Block : Blocks) {
                if (Block.Type == TRar5Block::FileBlock && Block.End <= Cut) {
                    EXPECT_EQ(ReadFile(Dir / ("out/" + Block.Name)),
                              ReadFile(Dir / ("src/" + Block.Name)))
                        << Block.Name << " lies whole before the cut";
                }
            }

            Log.clear();
            EXPECT_FALSE(RAR.Test());
            EXPECT_THAT(Matching("error"), Not(IsEmpty()));
        }
    }
}

TEST_F(TRARLibraryFault, LastVolumeCutShortIsAnErrorNotACleanEnd) {
    Pack("set.rar", "-m0 -v12k", CutTree);
    const std::string Last = Dir / "set.part3.rar";
    ASSERT_TRUE(fs::exists(Last));
    ASSERT_FALSE(fs::exists(Dir / "set.part4.rar"));
    const std::string Whole = ReadFile(Last);
    std::vector<TRar5Block> Blocks = ReadRar5Blocks(Whole);
    ASSERT_EQ(Blocks[1].Type, TRar5Block::FileBlock);
    RAR.SetArchiveName(Dir / "set.part1.rar");

    for (size_t Cut : CutsAfter(Blocks, Blocks[1].Name)) {
        SCOPED_TRACE("last volume cut at " + std::to_string(Cut) + " of " +
                     std::to_string(Whole.size()));
        WriteFile(Last, Whole.substr(0, Cut));
        fs::remove_all(Dir / "out");
        Log.clear();

        EXPECT_FALSE(RAR.Extract());
        EXPECT_THAT(Matching("error"), Not(IsEmpty()));
        // Entries that end in the earlier volumes are whole.
        EXPECT_EQ(ReadFile(Dir / "out/1.txt"), CutTree[0].Bytes);
        EXPECT_EQ(ReadFile(Dir / "out/2.bin"), CutTree[1].Bytes);
    }
}

// RAR 4 archives need no end record: one that ends after a whole entry is
// sound, but one cut inside a header or inside data is not.
TEST_F(TRARLibraryFault, Rar4ArchiveWithoutEndRecordEndsCleanly) {
    const std::vector<TRar4Entry> Entries = {{"a.txt", "first", false},
                                             {"b.bin", SampleBytes(3000, 23), false}};
    WriteRar4(Dir / "old.rar", Entries);
    std::string Whole = ReadFile(Dir / "old.rar");
    // The writer ends the archive with a bare 7-byte end record.
    const size_t EndRecord = 7;
    ASSERT_EQ(Whole[Whole.size() - EndRecord + 2], '\x7b');
    RAR.SetArchiveName(Dir / "cut.rar");

    WriteFile(Dir / "cut.rar", Whole.substr(0, Whole.size() - EndRecord));
    EXPECT_TRUE(RAR.Extract());
    EXPECT_TRUE(RAR.Test());
    EXPECT_THAT(Matching("error"), ElementsAre());
    EXPECT_EQ(ReadFile(Dir / "out/b.bin"), Entries[1].Bytes);

    const size_t SecondHeader = Whole.find("b.bin") - 32;
    for (size_t Cut : {SecondHeader + 10, Whole.size() - EndRecord - 100}) {
        SCOPED_TRACE("cut at " + std::to_string(Cut));
        WriteFile(Dir / "cut.rar", Whole.substr(0, Cut));
        fs::remove_all(Dir / "out");
        Log.clear();
        EXPECT_FALSE(RAR.Extract());
        EXPECT_THAT(Matching("error"), Not(IsEmpty()));
        EXPECT_EQ(ReadFile(Dir / "out/a.txt"), "first");
    }
}

// A fuzzer's find: a quick-open record whose cached header has size 0. The
// library bound a reference into the missing buffer of that header, which
// the sanitizer build stops at.
const std::string
    EmptyQuickOpenHeader("\x52\x61\x72\x21\x1a\x07\x01\x00\x70\x77\x64\x05\x0c\x01\x05\x07"
                         "\x03\x02\x06\x01\x01\xae\x81\x80\x00\xe8\xb8\xba\x25\x2a\x02\x02"
                         "\x9a\x00\x06\x9a\x00\xa4\x83\x02\x00\xe1\x0b\x5e\xb4\x94\x95\x3f"
                         "\x80\x00\x01\x14\x74\x72\x65\x65\x2f\x64\x6f\x63\x73\x2f\x72\x65"
                         "\x61\x64\x6d\x65\x2e\x74\x78\x74\x41\x20\x72\x65\x6c\x65\x61\x73"
                         "\x65\x2c\x20\x72\x65\x61\x64\x20\x6d\x65\x20\x66\x69\x72\x73\x74"
                         "\x2e\x0a\xe0\x11\x42\xef\x18\x5b\x02\x00\x03\x00\xed\x83\x01\x00"
                         "\xe1\x0b\x5e\x80\x00\x01\x08\x74\x72\x65\x65\x2f\x73\x75\x62\x0a"
                         "\xda\x50\x76\x19\x02\x02\x00\x03\x00\xed\x83\x01\x00\xe1\x0b\x5e"
                         "\x80\x00\x01\x09\x74\x72\x65\x65\x2f\x64\x6f\x63\x73\xc6\x40\x9c"
                         "\x78\x14\x02\x02\x00\x03\x00\xed\x83\x01\x00\xe1\x0b\x5e\x80\x00"
                         "\x01\x04\x74\x72\x65\x65\x8a\xf5\xf3\xc9\x0e\x03\x06\xa4\x01\x00"
                         "\xa4\x01\x00\x80\x00\x01\x02\x51\x4f\x03\x4e\x03\x00\x33\x00\x9d"
                         "\x01\x2f\xe8\xb8\xba\x25\x2a\x02\x02\x9a\x00\x06\x9a\x00\xa4\x83"
                         "\x02\x00\xe1\x0b\x5e\xb4\x94\x95\x3f\x80\x00\x78\x74\x41\x20\x72"
                         "\x65\x6c\x65\x61\x73\x65\x2c\x20\x72\x65\x61\x64\x20\x6d\x65\x20"
                         "\x66\x69\x72\x73\x74\x2e\x0a\xe0\x11\x42\xef\x18\x5b\x02\x00\x03"
                         "\x00\xed\x83\x01\x00\xe1\x0b\x5e\x80\x00\x01\x08\x74\x72\x65\x65"
                         "\x2f\x73\x75\x62\x0a\xda\x50\x76\x19\x02\x02\x00\x03\x00\xed\x83"
                         "\x01\x00\xe1\x0b\x5e\x80\x00\x01\x09\x74\x72\x65\x65\x2f\x64\x6f"
                         "\x63\x73\xc6\x40\x9c\x78\x14\x02\x02\x00\x03\x00\xed\x83\x01\x00"
                         "\xe1\x0b\x5e\x80\x00\x01\x04\x74\x72\x65\x65\x8a\xf5\xf3\xc9\x0e"
                         "\x03\x06\xa4\x01\x00\xa4\x01\x00\x80\x00\x01\x02\x51\x4f\x03\x1d"
                         "\x77\x56\x51\x03\x05\x04\x00",
                         375);

TEST_F(TRARLibraryFault, QuickOpenRecordWithAnEmptyHeaderIsReadWithoutFault) {
    WriteFile(Dir / "find.rar", EmptyQuickOpenHeader);
    RAR.SetArchiveName(Dir / "find.rar");
    // The entries before the damage come out whole; the damage is reported.
    RAR.List();
    EXPECT_FALSE(RAR.Test());
    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("list"),
                ElementsAre("list tree/docs/readme.txt", "list tree/docs", "list tree"));
    EXPECT_THAT(Matching("tested"), testing::Each(testing::EndsWith(" ok")));
    EXPECT_THAT(Matching("error"), ElementsAre("error 12", "error 12", "error 12"));
    EXPECT_EQ(ReadFile(Dir / "out/tree/docs/readme.txt"), "A release, read me first.\n");
}

// One flipped bit in a file's name, with the header's checksum left stale.
// The library went on with the header as it stood and wrote the entry under
// the damaged name; the fault surfaced at the end of the headers, after the
// entry was written, and not at all when the header lay in any volume but
// the last, since opening the next volume forgot it.
struct TBrokenHeaderCase {
    const char* Name;
    const char* Switches;
    // The volume that holds the damaged header.
    const char* Volume;
};

void PrintTo(const TBrokenHeaderCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TRARBrokenHeader : public TRARLibraryFault,
                         public testing::WithParamInterface<TBrokenHeaderCase> {};

TEST_P(TRARBrokenHeader, BrokenFileHeaderIsDamagedDataAndNothingIsWrittenUnderIt) {
    const TBrokenHeaderCase& Case = GetParam();
    // Bytes that do not compress, so the entries span both volumes.
    std::mt19937 Random(31);
    auto Noise = [&](size_t Size) {
        std::string Bytes(Size, '\0');
        for (char& Byte : Bytes)
            Byte = static_cast<char>(Random());
        return Bytes;
    };
    const std::vector<TTreeFile> Files = {
        {"setup.exe", Noise(4000)}, {"data.bin", Noise(20000)}, {"readme.txt", "read me"}};
    Pack("set.rar", Case.Switches, Files);
    const fs::path Volume = Dir / Case.Volume;
    RAR.SetArchiveName(Case.Volume == std::string("set.rar") ? Volume.string()
                                                             : std::string(Dir / "set.part1.rar"));
    std::string Bytes = ReadFile(Volume);
    const TRar5Block Setup = FindRar5File(Bytes, "setup.exe");
    Bytes[Bytes.find("setup.exe", Setup.Start) + 4] ^= 0x01; // setup.exe -> setuq.exe
    WriteFile(Volume, Bytes);

    EXPECT_FALSE(RAR.Extract());
    // A solid archive holds its files in an order of its own.
    EXPECT_THAT(Matching("extract "),
                UnorderedElementsAre("extract setuq.exe failed", "extract data.bin ok",
                                     "extract readme.txt ok"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 12"));
    EXPECT_FALSE(fs::exists(Dir / "out/setuq.exe"));
    EXPECT_FALSE(fs::exists(Dir / "out/setup.exe"));
    EXPECT_EQ(ReadFile(Dir / "out/data.bin"), Files[1].Bytes);
    EXPECT_EQ(ReadFile(Dir / "out/readme.txt"), Files[2].Bytes);

    Log.clear();
    EXPECT_FALSE(RAR.Test());
    EXPECT_THAT(Matching("tested"),
                UnorderedElementsAre("tested setuq.exe failed", "tested data.bin ok",
                                     "tested readme.txt ok"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 12"));
}

INSTANTIATE_TEST_SUITE_P(
    Archives, TRARBrokenHeader,
    testing::Values(TBrokenHeaderCase{"FirstOfTwoVolumes", "-m0 -v12k -qo-", "set.part1.rar"},
                    TBrokenHeaderCase{"SingleVolume", "-qo-", "set.rar"},
                    TBrokenHeaderCase{"Solid", "-s -qo-", "set.rar"},
                    TBrokenHeaderCase{"SolidFirstOfTwoVolumes", "-s -v12k -qo-", "set.part1.rar"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The destination is often a folder open to every user (/tmp), where anyone
// can leave a symbolic link at the path of an entry. The library followed
// such a link and overwrote the file it pointed to.
TEST_F(TRARLibraryFault, ExistingLinkAtAnEntryPathIsReplacedNotWrittenThrough) {
    Pack("plain.rar", "", {{"a.txt", "entry a"}, {"sub/b.txt", "entry b"}});
    WriteFile(Dir / "outside/kept.txt", "not to be touched");
    fs::create_directories(Dir / "out/sub");
    fs::create_symlink(Dir / "outside/kept.txt", Dir / "out/a.txt");
    // A link to a file that does not exist yet.
    fs::create_symlink("../../outside/made.txt", Dir / "out/sub/b.txt");

    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("error"), ElementsAre());
    EXPECT_EQ(ReadFile(Dir / "outside/kept.txt"), "not to be touched");
    EXPECT_FALSE(fs::exists(Dir / "outside/made.txt"));
    EXPECT_FALSE(fs::is_symlink(Dir / "out/a.txt"));
    EXPECT_FALSE(fs::is_symlink(Dir / "out/sub/b.txt"));
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out"), "");
}

// A link planted where the archive has a folder: neither the folder's files
// nor its attributes may reach the folder the link points to.
TEST_F(TRARLibraryFault, ExistingLinkAtAFolderEntryIsNotFollowed) {
    MakeTree(Dir / "src", {{"empty/", ""}, {"full/b.txt", "entry b"}});
    fs::permissions(Dir / "src/empty", fs::perms(0755));
    fs::permissions(Dir / "src/full", fs::perms(0755));
    RunRar(Dir / "src", "a -r ../plain.rar empty full");
    RAR.SetArchiveName(Dir / "plain.rar");
    fs::create_directories(Dir / "out");
    for (const char* Name : {"empty", "full"}) {
        fs::create_directories(Dir / ("outside/" + std::string(Name)));
        fs::permissions(Dir / ("outside/" + std::string(Name)), fs::perms(0700));
        fs::create_symlink(Dir / ("outside/" + std::string(Name)),
                           Dir / ("out/" + std::string(Name)));
    }
    const auto Time = fs::last_write_time(Dir / "outside/empty");

    EXPECT_TRUE(RAR.Extract());
    for (const char* Name : {"empty", "full"}) {
        SCOPED_TRACE(Name);
        EXPECT_TRUE(fs::is_empty(Dir / ("outside/" + std::string(Name))));
        EXPECT_EQ(fs::status(Dir / ("outside/" + std::string(Name))).permissions(),
                  fs::perms(0700));
        EXPECT_FALSE(fs::is_symlink(Dir / ("out/" + std::string(Name))));
    }
    EXPECT_EQ(fs::last_write_time(Dir / "outside/empty"), Time);
    EXPECT_EQ(ReadFile(Dir / "out/full/b.txt"), "entry b");
}

// Before it replaced an existing file, the library made it writable with a
// call that follows a symbolic link: a link planted at an entry's path had
// the mode of what it points to, outside the destination, set to 0700.
TEST_F(TRARLibraryFault, LinkPlantedAtAnEntryPathLeavesItsTargetsModeAlone) {
    MakeTree(Dir / "src", {{"a.txt", "entry a"}, {"empty/", ""}});
    RunRar(Dir / "src", "a -r ../plain.rar a.txt empty");
    RAR.SetArchiveName(Dir / "plain.rar");
    WriteFile(Dir / "outside/kept.txt", "not to be touched");
    fs::create_directories(Dir / "outside/dir");
    fs::create_directories(Dir / "out");
    fs::create_symlink(Dir / "outside/kept.txt", Dir / "out/a.txt");
    fs::create_symlink(Dir / "outside/dir", Dir / "out/empty");
    const std::pair<fs::path, fs::perms> Targets[] = {{Dir / "outside/kept.txt", fs::perms(0640)},
                                                      {Dir / "outside/dir", fs::perms(0751)}};
    std::vector<fs::file_time_type> Times;
    for (const auto& [Path, Mode] : Targets) {
        fs::permissions(Path, Mode);
        Times.push_back(fs::last_write_time(Path));
    }

    EXPECT_TRUE(RAR.Extract());
    for (size_t I = 0; I < std::size(Targets); ++I) {
        SCOPED_TRACE(Targets[I].first);
        EXPECT_EQ(fs::status(Targets[I].first).permissions(), Targets[I].second);
        EXPECT_EQ(fs::last_write_time(Targets[I].first), Times[I]);
    }
    EXPECT_EQ(ReadFile(Dir / "outside/kept.txt"), "not to be touched");
    EXPECT_TRUE(fs::is_empty(Dir / "outside/dir"));
    EXPECT_EQ(ReadFile(Dir / "out/a.txt"), "entry a");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(Dir / "out/empty")));
}

// A hard link entry whose file was not extracted (left out by the name list,
// or damaged) cannot be made; the library said nothing and reported success.
TEST_F(TRARLibraryFault, HardLinkThatCannotBeMadeIsACreateError) {
    const std::string Text = "linked text " + std::string(3000, 'l');
    MakeTree(Dir / "src", {{"a.txt", Text}});
    fs::create_hard_link(Dir / "src/a.txt", Dir / "src/b.txt");
    RunRar(Dir / "src", "a -m0 -oh ../links.rar a.txt b.txt");
    RAR.SetArchiveName(Dir / "links.rar");

    RAR.FilesToExtract().Add("b.txt");
    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("extract "), ElementsAre("extract b.txt failed"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 16"));
    EXPECT_FALSE(fs::exists(Dir / "out/b.txt"));

    RAR.FilesToExtract().Clear();
    std::string Bytes = ReadFile(Dir / "links.rar");
    Bytes[Bytes.find(Text) + 100] ^= 0x20;
    WriteFile(Dir / "links.rar", Bytes);
    fs::remove_all(Dir / "out");
    Log.clear();
    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("extract "), ElementsAre("extract a.txt failed", "extract b.txt failed"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 12", "error 16"));
    EXPECT_FALSE(fs::exists(Dir / "out/b.txt"));
}

// A folder of an entry's path that is a link the library cannot replace (the
// folder holding it is not writable) must not lead the entry out of the
// destination, and the entry left unwritten is an error, not a success.
TEST_F(TRARLibraryFault, EntryUnderALinkThatCannotBeReplacedIsACreateError) {
    if (RanAsUnprivilegedChild())
        return;
    Pack("plain.rar", "", {{"a.txt", "entry a"}, {"locked/sub/b.txt", "entry b"}});
    fs::create_directories(Dir / "outside");
    fs::create_directories(Dir / "out/locked");
    fs::create_directory_symlink(Dir / "outside", Dir / "out/locked/sub");
    fs::permissions(Dir / "out/locked", fs::perms(0555));

    const bool Extracted = RAR.Extract();
    fs::permissions(Dir / "out/locked", fs::perms(0755));
    EXPECT_FALSE(Extracted);
    EXPECT_THAT(Matching("extract "),
                ElementsAre("extract a.txt ok", "extract locked/sub/b.txt failed"));
    EXPECT_THAT(Matching("error"), ElementsAre("error 16"));
    EXPECT_TRUE(fs::is_empty(Dir / "outside"));
    EXPECT_EQ(ReadFile(Dir / "out/a.txt"), "entry a");
}

// Link entries (rar -ol) and names made to climb out with "..": whatever the
// archive holds, nothing is written outside the destination, and the links
// it makes point inside it.
TEST_F(TRARLibraryFault, LinksAndNamesInTheArchiveStayInsideTheDestination) {
    fs::create_directories(Dir / "victim");
    MakeTree(Dir / "src", {{"uqq/evil.txt", "through a link"}, {"zz/climb.txt", "up and out"}});
    fs::create_symlink("../../victim", Dir / "src/upp");
    fs::create_symlink(Dir / "victim", Dir / "src/abs");
    fs::create_symlink("zz", Dir / "src/near");
    RunRar(Dir / "src", "a -ol ../links.rar upp abs near uqq zz");
    std::string Bytes = ReadFile(Dir / "links.rar");
    // After the link "upp" an entry under it, "upp/evil.txt"; and a name
    // that climbs out of the destination, "../climb.txt".
    for (auto [From, To] : {std::pair<std::string, std::string>{"uqq/evil.txt", "upp/evil.txt"},
                            {"zz/climb.txt", "../climb.txt"}}) {
        TRar5Block Block = FindRar5File(Bytes, From);
        Bytes.replace(Bytes.find(From, Block.Start), From.size(), To);
        FixRar5HeaderCrc(Bytes, Block);
    }
    WriteFile(Dir / "links.rar", Bytes);
    RAR.SetArchiveName(Dir / "links.rar");
    RAR.SetTargetDir(Dir / "deep/out");
    fs::create_directories(Dir / "deep/out");

    RAR.Extract();
    EXPECT_TRUE(fs::is_empty(Dir / "victim"));
    EXPECT_FALSE(fs::exists(Dir / "deep/climb.txt"));
    EXPECT_FALSE(fs::exists(Dir / "climb.txt"));
    EXPECT_EQ(fs::read_symlink(Dir / "deep/out/near"), "zz") << "a link inside is kept";
    for (const auto& Entry : fs::recursive_directory_iterator(Dir / "deep/out"))
        if (Entry.is_symlink()) {
            fs::path Target =
                fs::weakly_canonical(Entry.path().parent_path() / fs::read_symlink(Entry));
            EXPECT_TRUE(Target.string().starts_with(Dir / "deep/out/"))
                << Entry.path() << " points to " << Target;
        }
}

} // namespace
