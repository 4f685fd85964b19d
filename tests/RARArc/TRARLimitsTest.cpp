// Archive names and target folders at the length the UnRAR library takes
// whole, on real archives and real folders nested deep in a temporary
// folder. The library cuts a longer path without a word and would open
// another archive or write into another folder; the component refuses such a
// path before anything is opened or written.

#include "TEventRecorder.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

enum class TPathKind { Archive, Target };

struct TLimitCase {
    const char* Name;
    TPathKind Kind;
    // The characters the path is made of: ASCII, a two-byte UTF-8 letter, or
    // ASCII behind a folder whose name does not decode as UTF-8.
    std::string Filler;
    bool Undecodable;
    size_t Length;
    bool TakenWhole;
    // Over the limit: the length of the path the library would use in its
    // place (where a decoy archive waits), 0 for none.
    size_t Cut = 0;
};

void PrintTo(const TLimitCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// A path of exactly Length bytes under Base: folders of 200 bytes, the last
// component padded with 'd' in front so it ends with the filler. Creates
// every folder but the last component.
std::string LongPath(const std::string& Base, size_t Length, const std::string& Filler,
                     bool Undecodable) {
    std::string Path = Base;
    if (Undecodable)
        Path += "/\xfc";
    auto Repeat = [&](size_t Bytes) {
        std::string Text(Bytes % Filler.size(), 'd');
        for (size_t I = 0; I < Bytes / Filler.size(); ++I)
            Text += Filler;
        return Text;
    };
    while (Length - Path.size() > 250)
        Path += "/" + Repeat(200);
    fs::create_directories(Path);
    Path += "/" + Repeat(Length - Path.size() - 1);
    EXPECT_EQ(Path.size(), Length);
    return Path;
}

// Every path under Root.
std::set<std::string> TreeUnder(const std::string& Root) {
    std::set<std::string> Paths;
    for (const auto& Entry : fs::recursive_directory_iterator(Root))
        Paths.insert(Entry.path().string());
    return Paths;
}

class TRARLimits : public TRecordedRAR, public testing::WithParamInterface<TLimitCase> {
protected:
    TRARLimits() {
        // One entry of a one-letter name: the longest target still leaves the
        // library room for it in its path buffers.
        WriteFile(Dir / "note.txt", "note");
        MakeTree(Dir / "src", {{"a", "x"}});
        RunRar(Dir / "src", "a -z../note.txt ../one.rar a");
        MakeTree(Dir / "decoy", {{"decoy.txt", "decoy"}});
        RunRar(Dir / "decoy", "a ../decoy.rar decoy.txt");
    }
};

TEST_P(TRARLimits, PathTheLibraryWouldCutIsRefusedBeforeAnythingIsWritten) {
    const TLimitCase& Case = GetParam();
    const std::string Path = LongPath(Dir / "deep", Case.Length, Case.Filler, Case.Undecodable);
    std::string Target;
    if (Case.Kind == TPathKind::Archive) {
        fs::copy_file(Dir / "one.rar", Path);
        if (Case.Cut)
            fs::copy_file(Dir / "decoy.rar", Path.substr(0, Case.Cut));
        RAR.SetArchiveName(Path);
        Target = Dir / "out";
    } else {
        fs::create_directory(Path);
        RAR.SetArchiveName(Dir / "one.rar");
        Target = Path;
    }
    RAR.SetTargetDir(Target);
    const std::set<std::string> Before = TreeUnder(Dir.Path());

    const bool Extracted = RAR.Extract();

    if (Case.TakenWhole) {
        EXPECT_TRUE(Extracted);
        EXPECT_THAT(Matching("error"), ElementsAre());
        EXPECT_EQ(ReadFile(Target + "/a"), "x");
        return;
    }
    const std::string Refusal = Case.Kind == TPathKind::Archive ? "error 15" : "error 16";
    EXPECT_FALSE(Extracted);
    EXPECT_THAT(Log, ElementsAre(Refusal)) << "no event but the refusal";
    EXPECT_EQ(TreeUnder(Dir.Path()), Before) << "nothing may be written anywhere";

    Log.clear();
    if (Case.Kind == TPathKind::Archive) {
        EXPECT_FALSE(RAR.Test());
        RAR.List();
        EXPECT_THAT(Log, ElementsAre(Refusal, Refusal));
    } else {
        // Testing writes nothing and takes no target.
        EXPECT_TRUE(RAR.Test());
        EXPECT_THAT(Matching("tested"), ElementsAre("tested a ok"));
    }
}

const std::string Ascii = "d";
const std::string TwoByteLetter = "\xc3\xbc";

// The library keeps 2047 bytes of an archive name and 2045 of a target
// (bytes, not characters). A path that does not decode as UTF-8 comes back
// from the library's wide text only up to the character that starts before
// byte 2042; for a target, its slash and a one-letter name must start there
// too, or no entry could be written into it.
const TLimitCase LimitCases[] = {
    {"Archive2046", TPathKind::Archive, Ascii, false, 2046, true},
    {"Archive2047", TPathKind::Archive, Ascii, false, 2047, true},
    {"Archive2048", TPathKind::Archive, Ascii, false, 2048, false, 2047},
    {"ArchiveOfTwoByteLetters2047", TPathKind::Archive, TwoByteLetter, false, 2047, true},
    {"ArchiveOfTwoByteLetters2048", TPathKind::Archive, TwoByteLetter, false, 2048, false},
    {"UndecodableArchive2042", TPathKind::Archive, Ascii, true, 2042, true},
    {"UndecodableArchive2043", TPathKind::Archive, Ascii, true, 2043, false, 2042},
    {"UndecodableArchiveEndingInALetter2043", TPathKind::Archive, TwoByteLetter, true, 2043, true},
    {"UndecodableArchiveEndingInALetter2044", TPathKind::Archive, TwoByteLetter, true, 2044, false,
     2042},
    {"Target2044", TPathKind::Target, Ascii, false, 2044, true},
    {"Target2045", TPathKind::Target, Ascii, false, 2045, true},
    {"Target2046", TPathKind::Target, Ascii, false, 2046, false},
    {"TargetOfTwoByteLetters2045", TPathKind::Target, TwoByteLetter, false, 2045, true},
    {"TargetOfTwoByteLetters2046", TPathKind::Target, TwoByteLetter, false, 2046, false},
    {"UndecodableTarget2039", TPathKind::Target, Ascii, true, 2039, true},
    {"UndecodableTarget2040", TPathKind::Target, Ascii, true, 2040, true},
    {"UndecodableTarget2041", TPathKind::Target, Ascii, true, 2041, false},
};

INSTANTIATE_TEST_SUITE_P(Lengths, TRARLimits, testing::ValuesIn(LimitCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A target the library takes whole may still leave too little room for an
// entry's name: the library cut the path of the entry at the same limits and
// wrote it under the first letters of its name, reporting success.
struct TEntryPathCase {
    const char* Name;
    bool Undecodable;
    // Bytes of the target, its slash and the entry's name together.
    size_t Length;
    bool Written;
};

void PrintTo(const TEntryPathCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TRAREntryPath : public TRecordedRAR, public testing::WithParamInterface<TEntryPathCase> {};

TEST_P(TRAREntryPath, EntryWhosePathWouldBeCutIsACreateErrorAndTheRunGoesOn) {
    const TEntryPathCase& Case = GetParam();
    const std::string LongName(204, 'n');
    MakeTree(Dir / "src", {{"first.txt", "first"}, {LongName, "long"}, {"last.txt", "last"}});
    RunRar(Dir / "src", "a ../names.rar first.txt " + LongName + " last.txt");
    RAR.SetArchiveName(Dir / "names.rar");
    const std::string Target =
        LongPath(Dir / "deep", Case.Length - 1 - LongName.size(), Ascii, Case.Undecodable);
    fs::create_directory(Target);
    RAR.SetTargetDir(Target);

    const bool Extracted = RAR.Extract();

    std::set<std::string> Expected = {Target + "/first.txt", Target + "/last.txt"};
    if (Case.Written) {
        EXPECT_TRUE(Extracted);
        EXPECT_THAT(Matching("error"), ElementsAre());
        EXPECT_EQ(ReadFile(Target + "/" + LongName), "long");
        Expected.insert(Target + "/" + LongName);
    } else {
        EXPECT_FALSE(Extracted);
        EXPECT_THAT(Matching("extract "),
                    ElementsAre("extract first.txt ok", "extract " + LongName + " failed",
                                "extract last.txt ok"));
        EXPECT_THAT(Matching("error"), ElementsAre("error 16"));
    }
    EXPECT_EQ(TreeUnder(Target), Expected) << "no file under a cut name";
}

// The path of an entry is whole up to 2047 bytes; a path that does not
// decode as UTF-8 only while its last character starts before byte 2042.
const TEntryPathCase EntryPathCases[] = {
    {"Path2047", false, 2047, true},
    {"Path2048", false, 2048, false},
    {"UndecodablePath2042", true, 2042, true},
    {"UndecodablePath2043", true, 2043, false},
};

INSTANTIATE_TEST_SUITE_P(Lengths, TRAREntryPath, testing::ValuesIn(EntryPathCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The library reads a path up to its first NUL: the rest would be dropped.
TEST_F(TRARLimits, PathWithANulInsideIsRefused) {
    const std::string Archive = Dir / "one.rar";
    RAR.SetArchiveName(Archive + std::string(1, '\0') + "more");
    EXPECT_FALSE(RAR.Extract());
    RAR.SetArchiveName(Archive);
    RAR.SetTargetDir(Dir / "out" + std::string(1, '\0') + "more");
    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Log, ElementsAre("error 15", "error 16"));
    EXPECT_FALSE(fs::exists(Dir / "out"));
}

} // namespace
