// The drive selector over a fixture mount table: its rows, the held volume,
// choosing volumes and what a failed switch leaves behind.
#include "Controls/TDirectoryListBox.h"
#include "Controls/TDriveComboBox.h"
#include "Controls/TForm.h"
#include "Platform/Directory.h"
#include "Platform/linux/MountTable.h"
#include "tests/FakeFace/FakeFace.h"
#include "tests/Installer/DestinationFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A folder list and a drive selector linked as on the destination page,
// created with the current directory in disk/games/demo.
class DriveComboTest : public TDestinationFixture {
protected:
    // The list is created while the current directory is disk/games/demo, so that becomes its open
    // folder; SetDirList links the selector to it, so choosing a volume moves both the current
    // directory and the list.
    void SetUp() override {
        TDestinationFixture::SetUp();
        SetCurrentDir(Vol("disk/games/demo"));
        Page = std::make_unique<TForm>();
        Page->SetClientBounds(0, 0, 200, 120);
        List = Page->AddControl<TDirectoryListBox>("List");
        List->SetBounds(0, 0, 145, 65);
        Combo = Page->AddControl<TDriveComboBox>("Combo");
        Combo->SetBounds(0, 70, 145, 19);
        Combo->SetDirList(List);
    }
    void TearDown() override {
        Page.reset();
        TDestinationFixture::TearDown();
    }

    void ShowPage() { Page->Show(); }
    TFakeDriveSelector& Selector() { return FakeOf<TFakeDriveSelector>(*Combo); }
    int Count() { return int(Combo->Rows().size()); }

    // Looks up a row by its mount point, returning -1 after recording a failure when no row
    // matches.
    int RowOf(const std::string& MountPoint) {
        for (int Row = 0; Row < Count(); ++Row)
            if (Combo->RowDrive(Row) == MountPoint)
                return Row;
        ADD_FAILURE() << "no row for " << MountPoint;
        return -1;
    }

    // What the user's choice of a row in the drop-down list does.
    void Choose(const std::string& MountPoint) { Selector().Pick(RowOf(MountPoint)); }

    std::unique_ptr<TForm> Page;
    TDirectoryListBox* List;
    TDriveComboBox* Combo;
};

} // namespace

TEST_F(DriveComboTest, RowsAreBuiltOnFirstShowingWithTextsAndPictures) {
    // Before the page first shows, the selector has no rows, yet Drive already reports the volume
    // that holds the current directory.
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(Selector().Rows.empty());
    EXPECT_EQ(Combo->Drive(), Vol("disk"));
    ShowPage();
    struct TRow {
        std::string MountPoint, Text;
        TPicture Picture;
    };
    // The eleven table lines give eight rows sorted by mount point: /proc, /dev/shm and the file
    // bound over hosts are dropped, while gone stays even though its folder is missing. Labels
    // show lower-cased in brackets, with an empty pair when there is no label; the cifs source
    // shows lower-cased without brackets; stick's row is its mount point alone.
    const std::vector<TRow> Expected = {
        {"/", "/ []", TPicture::Hard},
        {Vol("cd"), Vol("cd") + " [release cd]", TPicture::CDROM},
        {Vol("disk"), Vol("disk") + " [data]", TPicture::Hard},
        {Vol("fat"), Vol("fat") + " []", TPicture::Hard},
        {Vol("gone"), Vol("gone") + " []", TPicture::Hard},
        {Vol("ram"), Vol("ram") + " []", TPicture::RAM},
        {Vol("share"), Vol("share") + " //server/share", TPicture::Network},
        {Vol("stick"), Vol("stick"), TPicture::Floppy},
    };
    // The face was given exactly the control's rows.
    ASSERT_EQ(Selector().Rows.size(), Expected.size());
    ASSERT_EQ(Count(), static_cast<int>(Expected.size()));
    for (int Row = 0; Row < Count(); ++Row) {
        const TRow& Want = Expected[static_cast<size_t>(Row)];
        const TDriveRow& Shown = Selector().Rows[static_cast<size_t>(Row)];
        EXPECT_EQ(Combo->RowDrive(Row), Want.MountPoint);
        EXPECT_EQ(Shown.Text, Want.Text);
        EXPECT_EQ(Shown.Picture, Want.Picture) << Want.MountPoint << " shows the wrong picture";
    }
    // The held volume is selected and nothing else moved.
    EXPECT_EQ(Selector().Chosen, RowOf(Vol("disk")));
    EXPECT_EQ(Combo->Selected(), RowOf(Vol("disk")));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo"));
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo"));
    EXPECT_TRUE(Shown.empty());

    // Volumes mounted later are not listed: the rows are built only once.
    fs::create_directory(Vol("late"));
    // This source would list late, but it is never read again, so the counts below prove that a
    // second showing does not rebuild the rows.
    SetMountTableSource([this] {
        return "1 0 0:1 / / rw - ext4 /dev/x rw\n2 1 0:2 / " + Vol("late") +
               " rw - ext4 /dev/y rw\n";
    });
    Page->Hide();
    ShowPage();
    EXPECT_EQ(Count(), static_cast<int>(Expected.size()));
    EXPECT_EQ(Selector().Rows.size(), Expected.size());
}

TEST_F(DriveComboTest, ChoosingAVolumeGoesToItsLastFolderOrItsRoot) {
    ShowPage();
    // stick has no folder visited before, so the switch opens its root with a trailing slash,
    // which is the only row of an empty volume.
    Choose(Vol("stick"));
    EXPECT_EQ(GetCurrentDir(), Vol("stick/"));
    EXPECT_EQ(List->OpenFolder(), Vol("stick/"));
    ASSERT_EQ(List->Rows().Count(), 1u);
    EXPECT_EQ(List->Rows()[0].Text, Vol("stick/"));
    EXPECT_EQ(Combo->Drive(), Vol("stick"));

    // Back on disk, the switch returns to the folder left there, with demo highlighted as row 2
    // after disk/ and games.
    Choose(Vol("disk"));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo"));
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo"));
    EXPECT_EQ(List->HighlightedRow(), 2);
    EXPECT_TRUE(Shown.empty());
}

TEST_F(DriveComboTest, FailedSwitchKeepsTheChosenVolumeHeldAndSelected) {
    ShowPage();
    std::vector<std::string> Rows = ShownRows(*List);
    // gone's mount point does not exist, so entering it fails with one box; the selector still
    // holds and selects gone, while the list and the current directory stay on demo.
    Choose(Vol("gone"));
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("File not found."));
    EXPECT_EQ(Combo->Selected(), RowOf(Vol("gone")));
    EXPECT_EQ(Combo->Drive(), Vol("gone"));
    EXPECT_EQ(ShownRows(*List), Rows);
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo"));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo"));

    // The same volume again does nothing; another one first, then it, retries.
    Choose(Vol("gone"));
    // Choosing the held volume again is ignored, so no second box appears; switching away and back
    // makes a new attempt, which fails and leaves the current directory on stick.
    EXPECT_EQ(Shown.size(), 1u);
    Choose(Vol("stick"));
    EXPECT_EQ(GetCurrentDir(), Vol("stick/"));
    Choose(Vol("gone"));
    EXPECT_EQ(Shown.size(), 2u);
    EXPECT_EQ(GetCurrentDir(), Vol("stick/"));
}

TEST_F(DriveComboTest, VolumeThatIgnoresCaseShowsItsRowsInLowerCase) {
    fs::create_directories(Vol("fat/Setup/Manuals"));
    fs::create_directory(Vol("fat/README"));
    ShowPage();
    // fat is msdos, so its rows show lower-cased and sorted, readme before setup; the whole root
    // path is lower-cased too, as Root is built below.
    Choose(Vol("fat"));
    ASSERT_EQ(GetCurrentDir(), Vol("fat/"));
    std::string Root = Vol("fat/");
    std::transform(Root.begin(), Root.end(), Root.begin(), [](char C) { return std::tolower(C); });
    EXPECT_THAT(ShownRows(*List), testing::ElementsAre(Root, "readme", "setup"));
    // The stored names open as they are.
    FakeOf<TFakeFolderList>(*List).OpenRow(2);
    EXPECT_EQ(GetCurrentDir(), Vol("fat/Setup"));
    // Inside Setup, the open row and its child Manuals also show lower-cased.
    EXPECT_THAT(ShownRows(*List), testing::ElementsAre(Root, "setup", "manuals"));
    // On a case-sensitive volume names keep their case.
    Choose(Vol("disk"));
    fs::create_directory(Vol("disk/games/demo/MixedCase"));
    // Refresh rereads the open folder and picks up MixedCase, which was made behind the list's
    // back.
    List->Refresh();
    EXPECT_THAT(ShownRows(*List), testing::Contains("MixedCase"));
}

TEST_F(DriveComboTest, MountPointThatIsNotUtf8IsShownReadablyAndEntered) {
    const std::string Raw = Vol("m\xe9"
                                "dia");
    fs::create_directory(Raw);
    // Sorting the three volumes by bytes puts disk before the raw mount point, so the raw one is
    // row 2.
    std::string Table = "1 0 0:1 / / rw - ext4 /dev/x rw\n"
                        "2 1 0:2 / " +
                        Raw + " rw - ext4 /dev/y rw\n3 1 0:3 / " + Vol("disk") +
                        " rw - ext4 /dev/z rw\n";
    SetMountTableSource([Table] { return Table; });
    ShowPage();
    ASSERT_EQ(Count(), 3);
    // The byte that is not UTF-8 shows as a backslash-x escape, but Choose passes the raw mount
    // point, and the folder is entered by its real bytes.
    EXPECT_EQ(Selector().Rows[2].Text, Vol("m\\xE9dia") + " []");
    Choose(Raw);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(GetCurrentDir(), Raw + "/");
    EXPECT_EQ(List->OpenFolder(), Raw + "/");
}
