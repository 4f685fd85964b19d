// The drive selector over a fixture mount table: its rows, the held volume,
// choosing volumes and what a failed switch leaves behind.
#include "Installer/Pictures.h"
#include "Installer/TDirectoryListBox.h"
#include "Installer/TDriveComboBox.h"
#include "Platform/Directory.h"
#include "Platform/linux/MountTable.h"
#include "tests/Installer/DestinationFixture.h"

#include <QTest>
#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A folder list and a drive selector linked as on the destination page,
// created with the current directory in disk/games/demo.
class DriveComboTest : public TDestinationFixture {
protected:
    void SetUp() override {
        TDestinationFixture::SetUp();
        SetCurrentDir(Vol("disk/games/demo"));
        Page.resize(200, 120);
        List = new TDirectoryListBox(&Page);
        List->setGeometry(0, 0, 145, 65);
        Combo = new TDriveComboBox(&Page);
        Combo->setGeometry(0, 70, 145, 19);
        Combo->SetDirList(List);
    }

    void ShowPage() {
        Page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page));
    }

    int RowOf(const std::string& MountPoint) {
        for (int Row = 0; Row < Combo->count(); ++Row)
            if (Combo->RowDrive(Row) == MountPoint)
                return Row;
        ADD_FAILURE() << "no row for " << MountPoint;
        return -1;
    }

    // What the user's choice of a row in the drop-down list does.
    void Choose(const std::string& MountPoint) {
        int Row = RowOf(MountPoint);
        Combo->setCurrentIndex(Row);
        emit Combo->activated(Row);
    }

    QWidget Page;
    TDirectoryListBox* List;
    TDriveComboBox* Combo;
};

} // namespace

TEST_F(DriveComboTest, RowsAreBuiltOnFirstShowingWithTextsAndPictures) {
    EXPECT_EQ(Combo->count(), 0);
    EXPECT_EQ(Combo->Drive(), Vol("disk"));
    ShowPage();
    struct TRow {
        std::string MountPoint, Text;
        const char* Picture;
    };
    const std::vector<TRow> Expected = {
        {"/", "/ []", "HARD"},
        {Vol("cd"), Vol("cd") + " [release cd]", "CDROM"},
        {Vol("disk"), Vol("disk") + " [data]", "HARD"},
        {Vol("fat"), Vol("fat") + " []", "HARD"},
        {Vol("gone"), Vol("gone") + " []", "HARD"},
        {Vol("ram"), Vol("ram") + " []", "RAM"},
        {Vol("share"), Vol("share") + " //server/share", "NETWORK"},
        {Vol("stick"), Vol("stick"), "FLOPPY"},
    };
    ASSERT_EQ(Combo->count(), static_cast<int>(Expected.size()));
    for (int Row = 0; Row < Combo->count(); ++Row) {
        const TRow& Want = Expected[static_cast<size_t>(Row)];
        EXPECT_EQ(Combo->RowDrive(Row), Want.MountPoint);
        EXPECT_EQ(Combo->itemText(Row).toStdString(), Want.Text);
        EXPECT_EQ(Combo->itemData(Row, Qt::DecorationRole).value<QPixmap>().cacheKey(),
                  LoadPicture(Want.Picture).cacheKey())
            << Want.MountPoint << " should show " << Want.Picture;
    }
    // The held volume is selected and nothing else moved.
    EXPECT_EQ(Combo->currentIndex(), RowOf(Vol("disk")));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo"));
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo"));
    EXPECT_TRUE(Shown.empty());

    // Volumes mounted later are not listed: the rows are built only once.
    fs::create_directory(Vol("late"));
    SetMountTableSource([this] {
        return "1 0 0:1 / / rw - ext4 /dev/x rw\n2 1 0:2 / " + Vol("late") +
               " rw - ext4 /dev/y rw\n";
    });
    Page.hide();
    ShowPage();
    EXPECT_EQ(Combo->count(), static_cast<int>(Expected.size()));
}

TEST_F(DriveComboTest, ChoosingAVolumeGoesToItsLastFolderOrItsRoot) {
    ShowPage();
    Choose(Vol("stick"));
    EXPECT_EQ(GetCurrentDir(), Vol("stick/"));
    EXPECT_EQ(List->OpenFolder(), Vol("stick/"));
    ASSERT_EQ(List->Rows().Count(), 1u);
    EXPECT_EQ(List->Rows()[0].Text, Vol("stick/"));
    EXPECT_EQ(Combo->Drive(), Vol("stick"));

    Choose(Vol("disk"));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo"));
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo"));
    EXPECT_EQ(List->HighlightedRow(), 2);
    EXPECT_TRUE(Shown.empty());
}

TEST_F(DriveComboTest, FailedSwitchKeepsTheChosenVolumeHeldAndSelected) {
    ShowPage();
    std::vector<std::string> Rows = ShownRows(*List);
    Choose(Vol("gone"));
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("File not found."));
    EXPECT_EQ(Combo->currentIndex(), RowOf(Vol("gone")));
    EXPECT_EQ(Combo->Drive(), Vol("gone"));
    EXPECT_EQ(ShownRows(*List), Rows);
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo"));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo"));

    // The same volume again does nothing; another one first, then it, retries.
    Choose(Vol("gone"));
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
    Choose(Vol("fat"));
    ASSERT_EQ(GetCurrentDir(), Vol("fat/"));
    std::string Root = Vol("fat/");
    std::transform(Root.begin(), Root.end(), Root.begin(), [](char C) { return std::tolower(C); });
    EXPECT_THAT(ShownRows(*List), testing::ElementsAre(Root, "readme", "setup"));
    // The stored names open as they are.
    QTest::keyClick(List, Qt::Key_End);
    QTest::keyClick(List, Qt::Key_Return);
    EXPECT_EQ(GetCurrentDir(), Vol("fat/Setup"));
    EXPECT_THAT(ShownRows(*List), testing::ElementsAre(Root, "setup", "manuals"));
    // On a case-sensitive volume names keep their case.
    Choose(Vol("disk"));
    fs::create_directory(Vol("disk/games/demo/MixedCase"));
    List->Refresh();
    EXPECT_THAT(ShownRows(*List), testing::Contains("MixedCase"));
}

TEST_F(DriveComboTest, MountPointThatIsNotUtf8IsShownReadablyAndEntered) {
    const std::string Raw = Vol("m\xe9"
                                "dia");
    fs::create_directory(Raw);
    std::string Table = "1 0 0:1 / / rw - ext4 /dev/x rw\n"
                        "2 1 0:2 / " +
                        Raw + " rw - ext4 /dev/y rw\n3 1 0:3 / " + Vol("disk") +
                        " rw - ext4 /dev/z rw\n";
    SetMountTableSource([Table] { return Table; });
    ShowPage();
    ASSERT_EQ(Combo->count(), 3);
    EXPECT_EQ(Combo->itemText(2).toStdString(), Vol("m\\xE9dia") + " []");
    Choose(Raw);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(GetCurrentDir(), Raw + "/");
    EXPECT_EQ(List->OpenFolder(), Raw + "/");
}
