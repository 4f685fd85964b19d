#include "Platform/IOError.h"
#include "Platform/TTextFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using TLines = std::vector<std::string>;

struct TReaderCase {
    const char* Name;
    std::string Bytes;
    TLines Lines;
};

std::string Bytes(const char* Text, size_t Size) {
    return std::string(Text, Size);
}

const TReaderCase ReaderCases[] = {
    {"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
    {"CrAlone", "one\rtwo\r", {"one", "two"}},
    {"LfInsideLineIsOrdinary", "one\ntwo\r\nthree", {"one\ntwo", "three"}},
    {"LfOnlyIsOneLine", "a\nb\n", {"a\nb\n"}},
    {"LfBeforeCrStaysInLine", "a\n\rb", {"a\n", "b"}},
    {"CrCrLfIsAnEmptyLine", "a\r\r\nb", {"a", "", "b"}},
    {"CtrlZInTheMiddle", "one\r\ntw\x1Ao\r\nthree", {"one", "tw"}},
    {"CtrlZAfterLineEnd", "one\r\n\x1A\r\nmore", {"one"}},
    {"OnlyCtrlZ", "\x1A", {""}},
    {"NoFinalLineEnd", "a\r\nb\r\nc", {"a", "b", "c"}},
    {"EmptyLineAtTheEnd", "a\r\n\r\n", {"a", ""}},
    {"EmptyFile", "", {""}},
    {"Bytes0And255", Bytes("\0\xff\r\n\xff\0", 6), {Bytes("\0\xff", 2), Bytes("\xff\0", 2)}},
};

class TextFileCases : public testing::TestWithParam<TReaderCase> {};

TEST_P(TextFileCases, ReadsTheLinesOfTheFile) {
    TTempDir Dir;
    WriteFile(Dir / "text", GetParam().Bytes);
    EXPECT_EQ(ReadTextLines(Dir / "text"), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(Reader, TextFileCases, testing::ValuesIn(ReaderCases),
                         [](const testing::TestParamInfo<TReaderCase>& Info) {
                             return std::string(Info.param.Name);
                         });

// The reader takes the file in blocks of 1 MiB: lines, line ends and Ctrl-Z
// that straddle a block boundary must come out the same.
TEST(TextFile, LinesLongerThanABlockAndEndsAcrossBlocks) {
    const size_t Block = 1 << 20;
    // Line feeds, NUL and 255 bytes spread through the long line stay in it.
    std::string Long(3 * Block + 17, 'x');
    for (size_t I = 0; I < Long.size(); I += 997)
        Long[I] = "\n\0\xff"[I % 3];
    std::string First(Block - 1, 'a');
    std::string Text = First + "\r\n" + Long + "\r\nlast";
    TTempDir Dir;
    WriteFile(Dir / "text", Text);
    // Compared as a whole: a printed diff of megabyte lines helps nobody.
    TLines Lines = ReadTextLines(Dir / "text");
    ASSERT_EQ(Lines.size(), 3u);
    EXPECT_TRUE(Lines[0] == First) << Lines[0].size();
    EXPECT_TRUE(Lines[1] == Long) << Lines[1].size();
    EXPECT_EQ(Lines[2], "last");

    std::string Tail(2 * Block + 5, 'b');
    WriteFile(Dir / "ctrlz", Tail + "\x1A" + "\r\nafter");
    Lines = ReadTextLines(Dir / "ctrlz");
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_TRUE(Lines[0] == Tail) << Lines[0].size();
}

TEST(TextFile, ReadingAtTheEndGivesEmptyLines) {
    TTempDir Dir;
    WriteFile(Dir / "text", "only\r\n");
    TTextFile File(Dir / "text");
    EXPECT_FALSE(File.Eof());
    EXPECT_EQ(File.ReadLine(), "only");
    EXPECT_TRUE(File.Eof());
    EXPECT_EQ(File.ReadLine(), "");
    EXPECT_TRUE(File.Eof());
    File.Close();
}

// Failures carry the text the user is shown for their system error.
TEST(TextFile, FailuresRaiseTheIOErrorOfTheirCode) {
    TTempDir Dir;
    WriteFile(Dir / "file", "x");
    mkdir((Dir / "folder").c_str(), 0755);
    struct TFailure {
        std::string Path;
        int Code;
        const char* Text;
    } Failures[] = {
        {Dir / "missing", 2, "File not found"},
        {Dir / "file/below", 3, "Invalid filename"},
        // A folder opens for reading but cannot be read as a file (EISDIR).
        {Dir / "folder", 21, "I/O error 21"},
        // A text without end is refused once it passes the size a text file
        // may have, instead of filling the memory (EFBIG).
        {"/dev/zero", 27, "I/O error 27"},
    };
    for (const TFailure& Failure : Failures) {
        try {
            ReadTextLines(Failure.Path);
            ADD_FAILURE() << Failure.Path << " was read";
        } catch (const EInOutError& Error) {
            EXPECT_EQ(Error.ErrorCode, Failure.Code) << Failure.Path;
            EXPECT_STREQ(Error.what(), Failure.Text) << Failure.Path;
        }
    }
}

} // namespace
