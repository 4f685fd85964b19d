// The viewer page of the window ("View noc.nfo", "View file_id.diz" and its
// "Ok"): which lines of a file the text view is given. How the Qt face shows
// them (glyphs, font, wrapping) is tested in tests/Faces/Qt/QtViewerTest.cpp.
#include "tests/Installer/ViewerFixture.h"

#include "Controls/TOemTextView.h"
#include "Controls/TTextCaption.h"
#include "Platform/Directory.h"
#include "tests/FakeFace/FakeFace.h"
#include "tests/support/BinaryText.h"

#include <sys/stat.h>

namespace {

using TLines = std::vector<std::string>;

struct TViewCase {
    const char* Name;
    std::string Bytes;
    TLines Memo;
};

const TViewCase ViewRows[] = {
    {"ThreeLinesWithoutFinalEnd", "one\r\ntwo\r\nthree", {"one", "two", "three"}},
    {"EmptyFile", "", {" "}},
    {"EmptyLineAtTheEnd", "one\r\n\r\n", {"one", " "}},
    {"CtrlZInTheMiddle", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
    {"LineFeedsOnlyMakeOneLine", "one\ntwo\n", {"one\ntwo\n"}},
    // The view gets the bytes as they are; its face draws NUL as a blank.
    {"TextArtAndNul",
     std::string("\xc9\xcd\xbb\0\xdb\xb2\xb1\xb0\r\n\xc8\xcd\xbc", 13),
     {std::string("\xc9\xcd\xbb\0\xdb\xb2\xb1\xb0", 8), "\xc8\xcd\xbc"}},
};

class ViewCases : public TViewerFixture, public testing::WithParamInterface<TViewCase> {};

TEST_P(ViewCases, MemoShowsTheLinesOfTheFile) {
    WriteFile(Release / "noc.nfo", GetParam().Bytes);
    CreateForm();
    Form->But2Click();
    EXPECT_EQ(MemoLines(), GetParam().Memo);
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_TRUE(Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Viewer, ViewCases, testing::ValuesIn(ViewRows),
                         [](const testing::TestParamInfo<TViewCase>& Info) {
                             return std::string(Info.param.Name);
                         });

using Viewer = TViewerFixture;

// Clicks on the captions, as the user does; Ok leaves the text in the hidden
// memo until the next View clears it.
TEST_F(Viewer, ViewAndOkSwitchPages) {
    WriteFile(Release / "noc.nfo", "info\r\n");
    WriteFile(Release / "file_id.diz", "Release\r\n");
    CreateForm();
    Click(Form->But2);
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_EQ(MemoLines(), TLines{"info"});
    Click(Form->But8);
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
    EXPECT_EQ(MemoLines(), TLines{"info"});
    Click(Form->But3);
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_EQ(MemoLines(), TLines{"Release"});
    EXPECT_TRUE(Shown.empty());
}

// Nothing past a 300th line may go missing, however many lines the file has.
TEST_F(Viewer, EveryLineShownWhole) {
    for (int Count : {5000, 120000}) {
        std::string Text;
        TLines Expected;
        for (int Line = 1; Line <= Count; ++Line) {
            Expected.push_back(Line % 7 ? "line " + std::to_string(Line) : " ");
            Text += (Line % 7 ? Expected.back() : "") + "\r\n";
        }
        WriteFile(Release / "noc.nfo", Text);
        CreateForm();
        Form->But2Click();
        EXPECT_TRUE(MemoLines() == Expected) << Count;
    }
}

// The file is never written, and the next View starts from an empty memo,
// even one that finds no file. (Text typed into the view is tested on the Qt
// face, where the user can type.)
TEST_F(Viewer, MissingFileChangesNothingButClearsTheMemo) {
    WriteFile(Release / "noc.nfo", "original\r\n");
    CreateForm();
    Form->But2Click();
    ASSERT_EQ(MemoLines(), TLines{"original"});
    Form->But8Click();
    EXPECT_EQ(ReadFile(Release / "noc.nfo"), "original\r\n");
    Form->But3Click();
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
    EXPECT_TRUE(MemoLines().empty());
    EXPECT_TRUE(Shown.empty());
}

// The viewer looks in the folder that is current at the click, which the
// destination page may have changed.
TEST_F(Viewer, LooksInTheCurrentFolder) {
    WriteFile(Release / "noc.nfo", "start\r\n");
    WriteFile(Release / "elsewhere/keep", "");
    CreateForm();
    SetCurrentDir(Release / "elsewhere");
    Form->But2Click();
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
    WriteFile(Release / "elsewhere/noc.nfo", "elsewhere\r\n");
    Form->But2Click();
    EXPECT_EQ(MemoLines(), TLines{"elsewhere"});
}

// The I/O error escapes the click and becomes the error report; the page has
// already changed, the memo stays empty, and Ok goes back.
TEST_F(Viewer, UnreadableFileIsReportedOnTheViewerPage) {
    if (RanAsUnprivilegedChild())
        return;
    WriteFile(Release / "noc.nfo", "secret\r\n");
    ASSERT_EQ(chmod((Release / "noc.nfo").c_str(), 0), 0);
    CreateForm();
    Click(Form->But2);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(Shown[0].ErrorReport);
    EXPECT_EQ(Shown[0].Text, "File access denied.");
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_TRUE(MemoLines().empty());
    Click(Form->But8);
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
}

// Binary lines (NUL, line feeds, every byte but CR and Ctrl-Z) and a line of
// a megabyte arrive whole: every line, every byte as it is in the file.
TEST_F(Viewer, BinaryFilesAndHugeLinesShownWhole) {
    const TLines Lines = BinaryTextLines();
    TLines Expected;
    for (const std::string& Line : Lines)
        Expected.push_back(Line.empty() ? " " : Line);
    WriteFile(Release / "noc.nfo", JoinWithCrLf(Lines));
    CreateForm();
    Form->But2Click();
    TLines Memo = MemoLines();
    ASSERT_EQ(Memo.size(), Expected.size());
    EXPECT_TRUE(Memo == Expected);
}

} // namespace
