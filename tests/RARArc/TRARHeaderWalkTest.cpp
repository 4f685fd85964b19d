// Every header comes once, whole and in order, whatever was done with the
// entry before it. After an entry is extracted, tested or skipped in a solid
// archive, the library reads the next header to find service headers that
// belong to the entry; our build keeps that header for RARReadHeader instead
// of reading it again (libunrar/patches/read-next-header-once.patch). The
// headers of listing (which never reads ahead) are what every walk must see.

#include "RARArc/TArchiveHandle.h"
#include "tests/support/Rar5Blocks.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char Password[] = "secret";

int AnswerPassword(TUnRARMessage Message, TUnRARParam, TUnRARParam P1, TUnRARParam P2) {
    if (Message == UCM_NEEDPASSWORD) {
        snprintf(reinterpret_cast<char*>(P1), static_cast<size_t>(P2), "%s", Password);
        return 1;
    }
    if (Message == UCM_NEEDPASSWORDW) {
        swprintf(reinterpret_cast<wchar_t*>(P1), static_cast<size_t>(P2), L"%s", Password);
        return 1;
    }
    return 1;
}

// What a header says of its entry, as one line.
std::string Fingerprint(const RARHeaderDataEx& Header) {
    return std::string(Header.FileName) + " flags " + std::to_string(Header.Flags) + " packed " +
           std::to_string(Header.PackSize) + " size " + std::to_string(Header.UnpSize) + " crc " +
           std::to_string(Header.FileCRC) + " time " + std::to_string(Header.FileTime) + " attr " +
           std::to_string(Header.FileAttr) + " method " + std::to_string(Header.Method) + " link " +
           std::to_string(Header.RedirType);
}

// What a walk did: the header of each entry followed by the operation's code,
// and the code that ended the headers.
struct TWalk {
    std::vector<std::string> Headers;
    std::vector<int> Codes;
    // The codes of skipping the later parts of skipped split entries.
    std::vector<int> Continuations;
    int End = -1;
};

// Walks Archive opened in Mode, doing Operations[I % size] with the I-th
// entry (RAR_EXTRACT into Target).
TWalk Walk(const std::string& Archive, int Mode, const std::vector<int>& Operations,
           const std::string& Target) {
    TWalk Result;
    std::string Name = Archive;
    std::string Folder = Target;
    RAROpenArchiveDataEx Open{};
    Open.ArcName = Name.data();
    Open.OpenMode = static_cast<unsigned>(Mode);
    Open.Callback = AnswerPassword;
    TArchiveHandle Handle(LibUnRAR, RAROpenArchiveEx(&Open));
    EXPECT_EQ(Open.OpenResult, 0u);
    if (!Handle.Get())
        return Result;
    RARHeaderDataEx Header{};
    while ((Result.End = RARReadHeaderEx(Handle.Get(), &Header)) == 0) {
        // A part of an entry split across volumes comes as a header of its
        // own when the entry was skipped; it is skipped too.
        if (Header.Flags & RHDF_SPLITBEFORE) {
            Result.Continuations.push_back(
                RARProcessFile(Handle.Get(), RAR_SKIP, nullptr, nullptr));
            continue;
        }
        Result.Headers.push_back(Fingerprint(Header));
        const int Operation = Operations[Result.Codes.size() % Operations.size()];
        Result.Codes.push_back(RARProcessFile(
            Handle.Get(), Operation, Operation == RAR_EXTRACT ? Folder.data() : nullptr, nullptr));
    }
    return Result;
}

// One kind of archive: how rar makes it, and whether the test turns two of
// its file entries (named ACL and STM) into service headers, which is what
// rar on Windows writes after an entry for its NTFS permissions and streams.
struct THeaderWalkCase {
    const char* Name;
    const char* Switches;
    bool ServiceHeadersAfterEntries = false;
};

void PrintTo(const THeaderWalkCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const THeaderWalkCase HeaderWalkCases[] = {
    {"Plain", "-qo-"},
    {"PartialQuickOpenRecord", ""},
    {"FullQuickOpenRecord", "-qo+"},
    {"Solid", "-s -qo-"},
    {"EncryptedData", "-psecret -qo-"},
    {"EncryptedHeaders", "-hpsecret"},
    {"Volumes", "-v16k -qo-"},
    {"SolidVolumesWithRecord", "-s -v16k -qo+"},
    {"EncryptedSolidVolumes", "-s -v16k -hpsecret"},
    {"CommentAndRecoveryRecord", "-rr5% -z../comment.txt"},
    {"ServiceHeadersAfterEntries", "-qo- -m0", true},
};

class TRARHeaderWalk : public testing::TestWithParam<THeaderWalkCase> {
protected:
    // Packs the tree and gives the archive's (first volume's) path.
    std::string Pack() {
        const THeaderWalkCase& Case = GetParam();
        const std::vector<TTreeFile> Files = {
            {"a.txt", "first entry"},
            {"ACL", "turned into a service header"},
            {"big/one.bin", NoiseBytes(40000, 1)},
            {"b.txt", SampleBytes(3000, 2)},
            {"STM", "turned into another"},
            {"empty/", ""},
            {"big/two.bin", NoiseBytes(25000, 3)},
            {"c.txt", "last but the link"},
        };
        MakeTree(Dir / "src", Files);
        fs::create_symlink("a.txt", Dir / "src/link");
        WriteFile(Dir / "comment.txt", "the archive's comment");
        std::string Names;
        for (const TTreeFile& File : Files)
            if (Case.ServiceHeadersAfterEntries || (File.Name != "ACL" && File.Name != "STM"))
                Names += " " + File.Name.substr(0, File.Name.find_last_not_of('/') + 1);
        RunRar(Dir / "src",
               std::string("a -ol ") + Case.Switches + " ../walk.rar" + Names + " link");
        if (Case.ServiceHeadersAfterEntries) {
            std::string Bytes = ReadFile(Dir / "walk.rar");
            for (const char* Service : {"ACL", "STM"}) {
                const TRar5Block Block = FindRar5File(Bytes, Service);
                // The header's type follows its CRC32 and its size, a number
                // of one byte or more.
                size_t Type = Block.Start + 4;
                while (static_cast<unsigned char>(Bytes[Type]) & 0x80)
                    ++Type;
                ++Type;
                EXPECT_EQ(Bytes[Type], static_cast<char>(TRar5Block::FileBlock));
                Bytes[Type] = static_cast<char>(TRar5Block::ServiceBlock);
                FixRar5HeaderCrc(Bytes, Block);
            }
            WriteFile(Dir / "walk.rar", Bytes);
        }
        // They are no entries, so nothing is made of them.
        fs::remove(Dir / "src/ACL");
        fs::remove(Dir / "src/STM");
        return fs::exists(Dir / "walk.part1.rar") ? Dir / "walk.part1.rar" : Dir / "walk.rar";
    }

    TTempDir Dir;
};

TEST_P(TRARHeaderWalk, EveryHeaderComesOnceWhateverWasDoneWithTheEntryBefore) {
    const std::string Archive = Pack();
    const TWalk Listed = Walk(Archive, RAR_OM_LIST, {RAR_SKIP}, "");
    ASSERT_EQ(Listed.End, ERAR_END_ARCHIVE);
    std::vector<std::string> Names;
    for (const std::string& Header : Listed.Headers)
        Names.push_back(Header.substr(0, Header.find(' ')));
    // In the order rar chose (solid archives go by extension).
    std::sort(Names.begin(), Names.end());
    ASSERT_EQ(Names, (std::vector<std::string>{"a.txt", "b.txt", "big/one.bin", "big/two.bin",
                                               "c.txt", "empty", "link"}));

    struct TPattern {
        const char* Name;
        std::vector<int> Operations;
    };
    const TPattern Patterns[] = {
        {"extract", {RAR_EXTRACT}},
        {"test", {RAR_TEST}},
        {"extract-test-skip", {RAR_EXTRACT, RAR_TEST, RAR_SKIP}},
        {"skip-extract-test", {RAR_SKIP, RAR_EXTRACT, RAR_TEST}},
        {"test-skip-extract", {RAR_TEST, RAR_SKIP, RAR_EXTRACT}},
    };
    for (const TPattern& Pattern : Patterns) {
        SCOPED_TRACE(Pattern.Name);
        const std::string Target = Dir / ("out-" + std::string(Pattern.Name));
        fs::create_directories(Target);
        const TWalk Walked = Walk(Archive, RAR_OM_EXTRACT, Pattern.Operations, Target);
        EXPECT_EQ(Walked.Headers, Listed.Headers);
        EXPECT_EQ(Walked.Codes, std::vector<int>(Listed.Headers.size(), 0));
        for (int Code : Walked.Continuations)
            EXPECT_EQ(Code, 0);
        EXPECT_EQ(Walked.End, ERAR_END_ARCHIVE);
        // What was extracted is whole, and nothing else was made.
        for (size_t I = 0; I < Walked.Headers.size(); ++I) {
            const std::string Name = Walked.Headers[I].substr(0, Walked.Headers[I].find(' '));
            const bool Extracted = Pattern.Operations[I % Pattern.Operations.size()] == RAR_EXTRACT;
            const fs::path Made = fs::path(Target) / Name;
            const fs::path Source = fs::path(Dir / "src") / Name;
            if (!Extracted) {
                // A folder may have been made for a later entry in it.
                EXPECT_TRUE(!fs::exists(fs::symlink_status(Made)) || fs::is_directory(Source))
                    << Name << " was made without being extracted";
            } else if (fs::is_symlink(fs::symlink_status(Source))) {
                EXPECT_EQ(fs::read_symlink(Made), fs::read_symlink(Source)) << Name;
            } else if (fs::is_directory(Source)) {
                EXPECT_TRUE(fs::is_directory(Made)) << Name;
            } else {
                EXPECT_TRUE(ReadFile(Made) == ReadFile(Source)) << Name << " differs";
            }
        }
    }
    EXPECT_EQ(CompareTrees(Dir / "src", Dir / "out-extract"), "");
}

INSTANTIATE_TEST_SUITE_P(Archives, TRARHeaderWalk, testing::ValuesIn(HeaderWalkCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A file header whose checksum fails, read ahead after the entry before it,
// counts once: damaged data for its entry when that is extracted or tested,
// and at the end of the headers when it is skipped (a broken header no
// entry reported).
TEST(TRARBrokenHeaderReadAhead, CountsOnceWhateverIsDoneWithItsEntry) {
    TTempDir Dir;
    MakeTree(Dir / "src", {{"a.txt", "first"}, {"b.txt", "second"}, {"c.txt", "third"}});
    RunRar(Dir / "src", "a -qo- ../broken.rar a.txt b.txt c.txt");
    std::string Bytes = ReadFile(Dir / "broken.rar");
    const TRar5Block Second = FindRar5File(Bytes, "b.txt");
    Bytes[Second.NameAt] = 'x';
    WriteFile(Dir / "broken.rar", Bytes);
    fs::create_directories(Dir / "out");

    struct TRow {
        std::vector<int> Operations;
        std::vector<int> Codes;
        int End;
    };
    const TRow Rows[] = {
        {{RAR_EXTRACT}, {0, ERAR_BAD_DATA, 0}, ERAR_END_ARCHIVE},
        {{RAR_TEST}, {0, ERAR_BAD_DATA, 0}, ERAR_END_ARCHIVE},
        {{RAR_EXTRACT, RAR_SKIP, RAR_EXTRACT}, {0, 0, 0}, ERAR_BAD_DATA},
        {{RAR_TEST, RAR_SKIP, RAR_TEST}, {0, 0, 0}, ERAR_BAD_DATA},
    };
    for (const TRow& Row : Rows) {
        const TWalk Walked = Walk(Dir / "broken.rar", RAR_OM_EXTRACT, Row.Operations, Dir / "out");
        ASSERT_EQ(Walked.Headers.size(), 3u);
        EXPECT_EQ(Walked.Headers[1].substr(0, 6), "x.txt ");
        EXPECT_EQ(Walked.Codes, Row.Codes) << Walked.Headers[1];
        EXPECT_EQ(Walked.End, Row.End) << Walked.Headers[1];
    }
    EXPECT_FALSE(fs::exists(Dir / "out/x.txt"));
    EXPECT_EQ(ReadFile(Dir / "out/c.txt"), "third");
}

} // namespace
