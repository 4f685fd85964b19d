// The destination page in the window: Destination, Makedir and Ok, and what
// they do after an installation has moved the current directory back.
#include "Controls/TDirectoryListBox.h"
#include "Controls/TDriveComboBox.h"
#include "Controls/TEdit.h"
#include "Controls/TTextCaption.h"
#include "Installer/TForm1.h"
#include "Platform/Directory.h"
#include "tests/FakeFace/FakeFace.h"
#include "tests/Installer/DestinationFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The window created with the current directory in disk/games/demo, which
// has the subfolders alpha and beta; the destination page is open.
class DestinationTest : public TDestinationFixture {
protected:
    void SetUp() override {
        TDestinationFixture::SetUp();
        fs::create_directory(Vol("disk/games/demo/alpha"));
        fs::create_directory(Vol("disk/games/demo/beta"));
        Demo = Vol("disk/games/demo");
        SetCurrentDir(Demo);
        Form = std::make_unique<TForm1>();
        Form->Show();
        Form->But4Click(Form->But4);
    }
    void TearDown() override {
        Form.reset();
        TDestinationFixture::TearDown();
    }

    TDirectoryListBox& List() { return *Form->DirectoryListBox1; }
    TDriveComboBox& Combo() { return *Form->DriveComboBox1; }
    std::string Caption() { return Form->InsLabel->Caption(); }

    // The user highlights a row (a single click), or opens one.
    void ClickRow(int Row) { FakeOf<TFakeFolderList>(List()).Highlighted = Row; }
    void OpenRow(int Row) { FakeOf<TFakeFolderList>(List()).OpenRow(Row); }
    // The user picks the drive selector's row of a volume.
    void Choose(const std::string& MountPoint) {
        for (size_t Row = 0; Row < Combo().Rows().size(); ++Row)
            if (Combo().RowDrive(int(Row)) == MountPoint) {
                FakeOf<TFakeDriveSelector>(Combo()).Pick(int(Row));
                return;
            }
        ADD_FAILURE() << "no row for " << MountPoint;
    }
    void Makedir(const std::string& Name) {
        Form->Edit1->SetText(Name);
        Form->But7Click(Form->But7);
    }

    std::string Demo;
    std::unique_ptr<TForm1> Form;
};

} // namespace

TEST_F(DestinationTest, DestinationShowsThePickersOnTheStartFolder) {
    EXPECT_EQ(Form->PageMismatch(TPage::Destination), "");
    EXPECT_THAT(ShownRows(List()),
                testing::ElementsAre(Vol("disk/"), "games", "demo", "alpha", "beta"));
    EXPECT_EQ(List().HighlightedRow(), 2);
    EXPECT_EQ(Combo().Drive(), Vol("disk"));
    ASSERT_GE(Combo().Selected(), 0);
    EXPECT_EQ(Combo().RowDrive(Combo().Selected()), Vol("disk"));
    EXPECT_EQ(Form->Edit1->Text(), "Enter new dirname here...");
    EXPECT_TRUE(Shown.empty());
}

TEST_F(DestinationTest, OkTakesTheCurrentDirectoryNotTheHighlightedRow) {
    ClickRow(3);
    Form->but5Click(Form->but5);
    EXPECT_EQ(InstallDir, Demo);
    EXPECT_EQ(Caption(), "Installing to " + Demo);
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");

    // Back on the page everything is as it was left; a volume root keeps its
    // slash.
    Form->But4Click(Form->But4);
    EXPECT_EQ(List().HighlightedRow(), 3);
    OpenRow(0);
    Form->but5Click(Form->but5);
    EXPECT_EQ(InstallDir, Vol("disk/"));
    EXPECT_EQ(Caption(), "Installing to " + Vol("disk/"));
}

TEST_F(DestinationTest, MakedirCreatesTheNameAsTypedAndRefreshes) {
    // Untouched, the entry's hint is the name.
    Form->But7Click(Form->But7);
    EXPECT_TRUE(fs::is_directory(Demo + "/Enter new dirname here..."));
    Makedir("Zeta");
    Makedir(Vol("stick/Elsewhere"));
    EXPECT_TRUE(Shown.empty());
    EXPECT_TRUE(fs::is_directory(Vol("stick/Elsewhere")));
    EXPECT_THAT(ShownRows(List()),
                testing::ElementsAre(Vol("disk/"), "games", "demo", "alpha", "beta",
                                     "Enter new dirname here...", "Zeta"));
    EXPECT_EQ(List().HighlightedRow(), 2);
    EXPECT_EQ(Form->Edit1->Text(), Vol("stick/Elsewhere"));
    // The new folder is not opened.
    Form->but5Click(Form->but5);
    EXPECT_EQ(InstallDir, Demo);
}

TEST_F(DestinationTest, MakedirThatFailsWarnsAndStillRefreshes) {
    const std::string Cases[] = {"alpha", "missing/child", ""};
    for (const std::string& Name : Cases) {
        Shown.clear();
        ClickRow(4);
        // A folder made behind the list's back shows up with the refresh.
        fs::create_directory(Demo + "/late-" + std::to_string(Name.size()));
        Makedir(Name);
        ASSERT_EQ(Shown.size(), 1u) << Name;
        EXPECT_EQ(Shown[0].Text, "Cannot create directory");
        EXPECT_EQ(Shown[0].Kind, TMessageKind::Warning);
        EXPECT_FALSE(Shown[0].ErrorReport);
        EXPECT_THAT(ShownRows(List()), testing::Contains("late-" + std::to_string(Name.size())));
        EXPECT_EQ(List().HighlightedRow(), 2);
        EXPECT_EQ(GetCurrentDir(), Demo);
    }
    EXPECT_FALSE(fs::exists(Demo + "/missing"));
}

TEST_F(DestinationTest, AfterInstallTheCurrentDirectoryIsTheStartFolder) {
    OpenRow(1);
    ASSERT_EQ(GetCurrentDir(), Vol("disk/games"));
    ASSERT_EQ(StartDir, Demo);
    // No archive in the start folder: Install only goes back there.
    Form->But1Click(Form->But1);
    EXPECT_EQ(GetCurrentDir(), Demo);

    // Makedir with a relative name lands in the start folder, which the list,
    // still on games, does not show.
    Makedir("made-after-install");
    EXPECT_TRUE(fs::is_directory(Demo + "/made-after-install"));
    EXPECT_THAT(ShownRows(List()), testing::ElementsAre(Vol("disk/"), "games", "demo"));

    // The held volume chosen again does nothing.
    FakeOf<TFakeDriveSelector>(Combo()).Pick(Combo().Selected());
    EXPECT_EQ(List().OpenFolder(), Vol("disk/games"));

    Form->but5Click(Form->but5);
    EXPECT_EQ(InstallDir, Demo);
    EXPECT_EQ(Caption(), "Installing to " + Demo);

    // Opening a row works from the open folder as usual.
    Form->But4Click(Form->But4);
    Form->But1Click(Form->But1);
    OpenRow(2);
    EXPECT_EQ(GetCurrentDir(), Demo);
    EXPECT_EQ(List().OpenFolder(), Demo);
    EXPECT_TRUE(Shown.empty());
}

// Every command of the page reads the mount table once, however many folder
// and volume steps it takes: a mount table is long on a desktop with many
// snaps and containers, and the page answered each click with a dozen reads.
TEST_F(DestinationTest, EachCommandReadsTheMountTableOnce) {
    const std::pair<const char*, std::function<void()>> Commands[] = {
        {"open a subfolder", [this] { OpenRow(3); }},
        {"open a folder of the path", [this] { OpenRow(1); }},
        {"choose another volume", [this] { Choose(Vol("stick")); }},
        {"choose the first volume again", [this] { Choose(Vol("disk")); }},
        {"make a folder", [this] { Makedir("made"); }},
    };
    for (const auto& [Name, Command] : Commands) {
        MountTableReads = 0;
        Command();
        EXPECT_EQ(MountTableReads, 1) << Name;
    }
    // The disk's last folder was games, where the new folder went.
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games"));
    EXPECT_TRUE(fs::is_directory(Vol("disk/games/made")));
    EXPECT_TRUE(Shown.empty());
}
