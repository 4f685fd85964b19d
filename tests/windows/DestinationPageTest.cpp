// The destination page's rules over the drives of the Wine prefix that
// wine_tests.sh makes (a removable A:, C: labelled SYSTEM, a CD-ROM D:
// labelled INSTALLCD, a network N: on \\server\share): the drive rows, the
// folder rows of drive and network paths, switching drives, Makedir and Ok.
#include "Controls/TDirectoryListBox.h"
#include "Controls/TDriveComboBox.h"
#include "Controls/TEdit.h"
#include "Controls/TTextCaption.h"
#include "Installer/TForm1.h"
#include "Platform/Directory.h"
#include "tests/Faces/WindowFolderFixture.h"
#include "tests/FakeFace/FakeFace.h"
#include "tests/Installer/ShownRows.h"
#include "tests/Platform/win32/WineDrives.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

// The window made with the current directory in C:\installpr-rules\GAMES\DEMO
// (subfolders alpha and Beta), on the destination page.
class DestinationPage : public WindowFolderFixture {
protected:
    void SetUp() override {
        SKIP_UNLESS_PREPARED_PREFIX();
        WindowFolderFixture::SetUp();
        fs::create_directories(Base + "\\GAMES\\DEMO\\alpha");
        fs::create_directories(Base + "\\GAMES\\DEMO\\Beta");
    }
    void TearDown() override {
        if (!InPreparedPrefix())
            return;
        WindowFolderFixture::TearDown();
        fs::remove_all(Base);
    }

    void OpenPageIn(const std::string& Folder) {
        SetCurrentDir(Folder);
        Form = std::make_unique<TForm1>();
        Form->Show();
        Form->But4Click(Form->But4);
    }

    TDirectoryListBox& List() { return *Form->DirectoryListBox1; }
    TDriveComboBox& Combo() { return *Form->DriveComboBox1; }
    TFakeDriveSelector& Selector() { return FakeOf<TFakeDriveSelector>(Combo()); }
    std::vector<std::string> FolderRows() { return ShownRows(List()); }
    // The user picks the row that begins with a drive's letter.
    void Choose(char Letter) {
        for (size_t Row = 0; Row < Selector().Rows.size(); ++Row)
            if (Selector().Rows[Row].Text[0] == Letter) {
                Selector().Pick(int(Row));
                return;
            }
        ADD_FAILURE() << "no row for drive " << Letter;
    }

    const std::string Base = "C:\\installpr-rules";
    const std::string Demo = Base + "\\GAMES\\DEMO";
};

} // namespace

TEST_F(DestinationPage, DriveRowsNameEveryDriveAsDesigned) {
    OpenPageIn(Demo);
    struct TRow {
        std::string Text;
        TPicture Picture;
    };
    const TRow Expected[] = {
        {"a:", TPicture::Floppy},
        {"c: [system]", TPicture::Hard},
        {"d: [installcd]", TPicture::CDROM},
        {"n: \\\\server\\share", TPicture::Network},
    };
    ASSERT_EQ(Selector().Rows.size(), std::size(Expected));
    for (size_t Row = 0; Row < std::size(Expected); ++Row) {
        EXPECT_EQ(Selector().Rows[Row].Text, Expected[Row].Text);
        EXPECT_EQ(Selector().Rows[Row].Picture, Expected[Row].Picture) << Expected[Row].Text;
    }
    EXPECT_EQ(Selector().Chosen, 1);
    EXPECT_THAT(FolderRows(),
                ElementsAre("C:\\", "installpr-rules", "GAMES", "DEMO", "alpha", "Beta"));
    EXPECT_EQ(List().OpenFolder(), Demo);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(DestinationPage, ADriveSwitchGoesToThatDrivesFolderAndBack) {
    OpenPageIn(Demo);
    Choose('n');
    EXPECT_EQ(GetCurrentDir(), "N:\\");
    EXPECT_THAT(FolderRows(), ElementsAre("N:\\", "docs", "Games"));
    // Each drive keeps its own current folder.
    Choose('c');
    EXPECT_EQ(GetCurrentDir(), Demo);
    EXPECT_THAT(FolderRows(),
                ElementsAre("C:\\", "installpr-rules", "GAMES", "DEMO", "alpha", "Beta"));
    Form->but5Click(Form->but5);
    EXPECT_EQ(InstallDir, Demo);
    EXPECT_EQ(Form->InsLabel->Caption(), "Installing to " + Demo);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(DestinationPage, MakedirAndOkInstallToTheNewFolder) {
    OpenPageIn(Demo);
    Form->Edit1->SetText("New Game");
    Form->But7Click(Form->But7);
    EXPECT_TRUE(fs::is_directory(Demo + "\\New Game"));
    EXPECT_THAT(FolderRows(), ElementsAre("C:\\", "installpr-rules", "GAMES", "DEMO", "alpha",
                                          "Beta", "New Game"));
    FakeOf<TFakeFolderList>(List()).OpenRow(6);
    Form->but5Click(Form->but5);
    EXPECT_EQ(InstallDir, Demo + "\\New Game");
    EXPECT_EQ(Form->InsLabel->Caption(), "Installing to " + Demo + "\\New Game");

    // A drive root keeps its backslash.
    Form->But4Click(Form->But4);
    FakeOf<TFakeFolderList>(List()).OpenRow(0);
    Form->but5Click(Form->but5);
    EXPECT_EQ(InstallDir, "C:\\");
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(DestinationPage, ANetworkFolderOnNoDriveSelectsNoDriveRow) {
    OpenPageIn("\\\\server\\share\\docs");
    EXPECT_EQ(Selector().Chosen, -1);
    EXPECT_EQ(Combo().Selected(), -1);
    EXPECT_THAT(FolderRows(), ElementsAre("\\\\server\\share\\", "docs"));
    EXPECT_EQ(List().OpenFolder(), "\\\\server\\share\\docs");

    // Its root row opens the share's root; a drive row goes to that drive.
    FakeOf<TFakeFolderList>(List()).OpenRow(0);
    EXPECT_THAT(FolderRows(), ElementsAre("\\\\server\\share\\", "docs", "Games"));
    Choose('c');
    EXPECT_EQ(GetCurrentDir().substr(0, 3), "C:\\");
    EXPECT_EQ(FolderRows().front(), "C:\\");
    EXPECT_TRUE(Boxes.empty());
}
