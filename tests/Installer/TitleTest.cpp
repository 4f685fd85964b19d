// The release title that the window shows at start, from the first line of
// "file_id.diz" in the folder it starts in.
#include "WindowFixture.h"

#include "tests/support/Unprivileged.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The window opened in the release folder (the fixture's Folder), its title
// and what its viewer's face was given.
class TitleFixture : public WindowFixture {
protected:
    void CreateForm() { Open(); }
    std::string HeaderText() const { return Form->Header->Caption(); }
    std::vector<std::string> MemoLines() const { return FakeOf<TFakeTextView>(*Form->Memo1).Lines; }

    TTempDir& Release = Folder;
    std::vector<TMessageBoxRequest>& Shown = Boxes;
};

struct TTitleCase {
    const char* Name;
    std::string Bytes;
    std::string Title;
};

const TTitleCase TitleRows[] = {
    {"SpacesAroundTheName", "   Night Owl Release 1.0   \r\nsecond line\r\n",
     "Night Owl Release 1.0"},
    {"TabBeforeTheNameStays", "\t Name \r\n", "\t Name"},
    {"EmptyFirstLine", "\r\nsecond\r\n", ""},
    {"ZeroBytes", "", ""},
    {"SpacesOnly", "      \r\nsecond\r\n", ""},
    // Without carriage returns the first line is the whole file, line feeds and all.
    {"LineFeedsOnly", "one\ntwo\nthree\n", "one\ntwo\nthree\n"},
    {"CtrlZEndsTheFile", "  Title\x1A  rest\r\n", "Title"},
    // The release's system wrote its text in Windows-1252.
    {"Windows1252",
     "Caf\xe9 \x93"
     "Crew\x94 \x80\r\n",
     "Caf\u00e9 \u201cCrew\u201d \u20ac"},
};

class TitleCases : public TitleFixture, public testing::WithParamInterface<TTitleCase> {};

TEST_P(TitleCases, HeaderShowsTheFirstLineTrimmedOfSpaces) {
    WriteFile(Release / "file_id.diz", GetParam().Bytes);
    CreateForm();
    EXPECT_EQ(HeaderText(), GetParam().Title);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(InstallDir, "/tmp");
    EXPECT_EQ(StartDir, Release.Path());
}

INSTANTIATE_TEST_SUITE_P(Title, TitleCases, testing::ValuesIn(TitleRows),
                         [](const testing::TestParamInfo<TTitleCase>& Info) {
                             return std::string(Info.param.Name);
                         });

using Title = TitleFixture;

TEST_F(Title, MissingFileSaysSo) {
    WriteFile(Release / "file_id.txt", "another name\r\n");
    CreateForm();
    EXPECT_EQ(HeaderText(), "Cant locate file_id.diz");
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
}

// Releases packed on DOS or Windows name their files in capitals: the title
// and both viewers find them in any case, the name as written first.
TEST_F(Title, FilesNamedInAnyCaseAreFound) {
    WriteFile(Release / "FILE_ID.DIZ", "Capital Release\r\n");
    WriteFile(Release / "Noc.Nfo", "art\r\n");
    CreateForm();
    EXPECT_EQ(HeaderText(), "Capital Release");
    Form->But2Click();
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_EQ(MemoLines(), std::vector<std::string>{"art"});
    Form->But8Click();
    Form->But3Click();
    EXPECT_EQ(MemoLines(), std::vector<std::string>{"Capital Release"});
    EXPECT_TRUE(Shown.empty());

    Form.reset();
    WriteFile(Release / "file_id.diz", "Lower Case Wins\r\n");
    CreateForm();
    EXPECT_EQ(HeaderText(), "Lower Case Wins");
}

// The search skips what is not a plain file (here a FIFO, a "system" file, and
// a folder), but the viewer tests existence only: it opens the FIFO and shows
// it (empty, without waiting for a writer), and does nothing for the folder.
TEST_F(Title, EntriesTheSearchSkips) {
    ASSERT_EQ(mkfifo((Release / "file_id.diz").c_str(), 0644), 0);
    CreateForm();
    EXPECT_EQ(HeaderText(), "Cant locate file_id.diz");
    Form->But3Click();
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_EQ(MemoLines(), std::vector<std::string>{" "});
    EXPECT_TRUE(Shown.empty());

    Form.reset();
    ASSERT_EQ(unlink((Release / "file_id.diz").c_str()), 0);
    ASSERT_EQ(mkdir((Release / "file_id.diz").c_str(), 0755), 0);
    CreateForm();
    EXPECT_EQ(HeaderText(), "Cant locate file_id.diz");
    Form->But3Click();
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
}

// The creation step raises the I/O error; the window reports it and still
// opens, with the designed caption and both folders already set.
TEST_F(Title, UnreadableFileIsReportedAndTheWindowOpens) {
    if (RanAsUnprivilegedChild())
        return;
    WriteFile(Release / "file_id.diz", "Release\r\n");
    ASSERT_EQ(chmod((Release / "file_id.diz").c_str(), 0), 0);
    CreateForm();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(Shown[0].ErrorReport);
    EXPECT_EQ(Shown[0].Text, "File access denied.");
    EXPECT_EQ(HeaderText(), "ReleaseTitle Here");
    EXPECT_EQ(InstallDir, "/tmp");
    EXPECT_EQ(StartDir, Release.Path());
    EXPECT_TRUE(Window().Visible);
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
}

} // namespace
