// The Qt faces of the destination page's pickers: the folder list's drawing
// (pictures at their indents, long names cut at the edge) and input (a click
// highlights, a double-click or Enter opens), and the drive selector's rows
// with their pictures; on a temporary tree that a fixture mount table makes
// volumes of.
#include "Controls/TDirectoryListBox.h"
#include "Controls/TDriveComboBox.h"
#include "Controls/TForm.h"
#include "Controls/TMessageBox.h"
#include "Faces/Qt/Pictures.h"
#include "Faces/Qt/TQtDriveSelector.h"
#include "Faces/Qt/TQtFolderList.h"
#include "Faces/Qt/TQtForm.h"
#include "Platform/Directory.h"
#include "Platform/linux/MountTable.h"
#include "Platform/linux/VolumeLabels.h"
#include "tests/Faces/Qt/PictureCheck.h"
#include "tests/support/TempDir.h"
#include "tests/Faces/FakeMessageBoxes.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A folder list and a drive selector linked as on the destination page, on
// a window of their own, created with the current directory in
// disk/games/demo (subfolders alpha and beta). The volumes: the root, disk
// (ext4), cd (iso9660), stick (vfat on a floppy), share (cifs), ram (tmpfs).
class QtPickers : public testing::Test {
protected:
    void SetUp() override {
        SavedDir = GetCurrentDir();
        Demo = Vol("disk/games/demo");
        fs::create_directories(Demo + "/alpha");
        fs::create_directory(Demo + "/beta");
        for (const char* Name : {"cd", "stick", "share", "ram", "labels"})
            fs::create_directory(Vol(Name));
        auto Line = [](const std::string& MountPoint, const std::string& Type,
                       const std::string& Source) {
            return "30 1 0:30 / " + MountPoint + " rw - " + Type + " " + Source + " rw\n";
        };
        const std::string Table =
            Line("/", "ext4", "/dev/root-of-test") + Line(Vol("disk"), "ext4", "/dev/sdx2") +
            Line(Vol("cd"), "iso9660", "/dev/sr9") + Line(Vol("stick"), "vfat", "/dev/fd0") +
            Line(Vol("share"), "cifs", "//Server/Share") + Line(Vol("ram"), "tmpfs", "tmpfs");
        SetMountTableSource([Table] { return Table; });
        SetVolumeLabelDir(Vol("labels"));
        RecordMessageBoxes([this](const TMessageBoxRequest& Request) { Boxes.push_back(Request); });
    }
    void TearDown() override {
        Page.reset();
        RecordMessageBoxes({});
        SetVolumeLabelDir({});
        SetMountTableSource({});
        SetCurrentDir(SavedDir);
    }

    std::string Vol(const std::string& Name) const { return Tree / Name; }

    // Creates the pickers in Folder; shows them unless told otherwise.
    void CreatePage(const std::string& Folder, bool Show = true) {
        SetCurrentDir(Folder);
        Page = std::make_unique<TForm>();
        Page->SetClientBounds(100, 100, 200, 120);
        ListControl = Page->AddControl<TDirectoryListBox>("List");
        ListControl->SetBounds(0, 0, 145, 65);
        ComboControl = Page->AddControl<TDriveComboBox>("Combo");
        ComboControl->SetBounds(0, 70, 145, 19);
        ComboControl->SetDirList(ListControl);
        if (Show)
            ShowPage();
    }
    void ShowPage() {
        Page->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(*Page)));
    }

    TQtFolderList& List() const { return dynamic_cast<TQtFolderList&>(*QtWidgetOf(*ListControl)); }
    TQtDriveSelector& Combo() const {
        return dynamic_cast<TQtDriveSelector&>(*QtWidgetOf(*ComboControl));
    }
    QRect RowRect(int Row) const { return List().visualRect(List().model()->index(Row, 0)); }
    std::vector<std::string> ListRows() const {
        std::vector<std::string> Rows;
        for (int Row = 0; Row < List().model()->rowCount(); ++Row)
            Rows.push_back(List().model()->index(Row, 0).data().toString().toStdString());
        return Rows;
    }

    TTempDir Tree;
    std::string Demo;
    std::string SavedDir;
    std::vector<TMessageBoxRequest> Boxes;
    std::unique_ptr<TForm> Page;
    TDirectoryListBox* ListControl = nullptr;
    TDriveComboBox* ComboControl = nullptr;
};

TEST_F(QtPickers, FolderListShowsItsControlsRowsWhenItIsShown) {
    CreatePage(Demo, false);
    EXPECT_EQ(List().model()->rowCount(), 0);
    ShowPage();
    EXPECT_EQ(ListRows(),
              (std::vector<std::string>{Vol("disk/"), "games", "demo", "alpha", "beta"}));
    EXPECT_EQ(List().HighlightedRow(), 2);
    EXPECT_EQ(List().currentIndex().row(), 2);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(QtPickers, FolderListDrawsPicturesIndentedByLevel) {
    CreatePage(Demo);
    const QImage Shot = List().viewport()->grab().toImage();
    const std::pair<int, TPicture> Rows[] = {{0, TPicture::OpenFolder},
                                             {1, TPicture::OpenFolder},
                                             {2, TPicture::CurrentFolder},
                                             {3, TPicture::ClosedFolder}};
    for (const auto& [Row, Picture] : Rows) {
        const QRect Rect = RowRect(Row);
        EXPECT_EQ(Rect.height(), 16) << "row " << Row;
        const int Level = ListControl->Rows()[static_cast<size_t>(Row)].Level;
        EXPECT_TRUE(PictureAt(Shot, Picture, QPoint(Rect.left() + 2 + 4 * Level, Rect.top())))
            << "row " << Row << " should show picture " << int(Picture);
    }
}

TEST_F(QtPickers, FolderListCutsLongNamesAtTheRightEdge) {
    fs::create_directory(Demo + "/" + std::string(120, 'W'));
    CreatePage(Demo);
    EXPECT_EQ(List().horizontalScrollBar()->maximum(), 0);
    // The text runs on to the last column instead of ending in an ellipsis.
    const std::vector<std::string> Rows = ListRows();
    const int Row =
        static_cast<int>(std::find(Rows.begin(), Rows.end(), std::string(120, 'W')) - Rows.begin());
    ASSERT_LT(Row, List().model()->rowCount());
    List().scrollTo(List().model()->index(Row, 0));
    const QRect Rect = RowRect(Row);
    EXPECT_EQ(Rect.right(), List().viewport()->width() - 1);
    const QImage Shot = List().viewport()->grab().toImage();
    const QColor Background = List().palette().color(QPalette::Base);
    bool TextAtEdge = false;
    for (int X = Rect.right() - 6; X <= Rect.right(); ++X)
        for (int Y = Rect.top(); Y <= Rect.bottom(); ++Y)
            TextAtEdge |= Shot.pixelColor(X, Y) != Background &&
                          Shot.pixelColor(X, Y) != List().palette().color(QPalette::Highlight);
    EXPECT_TRUE(TextAtEdge);
}

// A single click only highlights; a double-click opens the row under it, and
// Enter the highlighted one.
TEST_F(QtPickers, FolderListOpensRowsOnDoubleClickAndEnter) {
    CreatePage(Demo);
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowRect(3).center());
    EXPECT_EQ(List().HighlightedRow(), 3);
    EXPECT_EQ(ListControl->HighlightedRow(), 3);
    EXPECT_EQ(GetCurrentDir(), Demo);

    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, RowRect(3).center());
    // A double-click ends with its button released, as a user's does.
    QTest::mouseRelease(List().viewport(), Qt::LeftButton, {}, RowRect(3).center());
    EXPECT_EQ(GetCurrentDir(), Demo + "/alpha");
    EXPECT_EQ(ListRows(), (std::vector<std::string>{Vol("disk/"), "games", "demo", "alpha"}));
    EXPECT_EQ(List().HighlightedRow(), 3);

    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowRect(1).center());
    EXPECT_EQ(GetCurrentDir(), Demo + "/alpha");
    QTest::keyClick(&List(), Qt::Key_Return);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games"));
    EXPECT_EQ(ListRows(), (std::vector<std::string>{Vol("disk/"), "games", "demo"}));

    // The keyboard moves the highlight; Enter opens where it went.
    QTest::keyClick(&List(), Qt::Key_End);
    QTest::keyClick(&List(), Qt::Key_Enter);
    EXPECT_EQ(GetCurrentDir(), Demo);
    EXPECT_TRUE(Boxes.empty());
}

// Each row shows its volume's picture before its text; the field shows the
// held volume's; picking a row switches the folder list to that volume.
TEST_F(QtPickers, DriveSelectorShowsEachVolumesPictureAndSwitchesOnPick) {
    CreatePage(Demo);
    const std::pair<std::string, TPicture> Expected[] = {
        {"/ []", TPicture::Hard},
        {Vol("cd") + " []", TPicture::CDROM},
        {Vol("disk") + " []", TPicture::Hard},
        {Vol("ram") + " []", TPicture::RAM},
        {Vol("share") + " //server/share", TPicture::Network},
        {Vol("stick"), TPicture::Floppy},
    };
    ASSERT_EQ(Combo().count(), static_cast<int>(std::size(Expected)));
    for (int Row = 0; Row < Combo().count(); ++Row) {
        const auto& [Text, Picture] = Expected[static_cast<size_t>(Row)];
        EXPECT_EQ(Combo().itemText(Row).toStdString(), Text);
        EXPECT_EQ(Combo().itemData(Row, Qt::DecorationRole).value<QPixmap>().cacheKey(),
                  LoadPicture(Picture).cacheKey())
            << Text << " should show picture " << int(Picture);
    }
    EXPECT_EQ(Combo().currentIndex(), 2);

    // The field: the picture 2 pixels into the edit field, centred.
    QStyleOptionComboBox Option;
    Option.initFrom(&Combo());
    const QRect Field = Combo().style()->subControlRect(QStyle::CC_ComboBox, &Option,
                                                        QStyle::SC_ComboBoxEditField, &Combo());
    const QImage Shot = Combo().grab().toImage();
    const int PictureHeight = LoadPicture(TPicture::Hard).height();
    EXPECT_TRUE(PictureAt(Shot, TPicture::Hard,
                          Field.topLeft() + QPoint(2, (Field.height() - PictureHeight) / 2)));

    Combo().setCurrentIndex(5);
    emit Combo().activated(5);
    EXPECT_EQ(ComboControl->Drive(), Vol("stick"));
    EXPECT_EQ(GetCurrentDir(), Vol("stick/"));
    EXPECT_EQ(ListRows(), std::vector<std::string>{Vol("stick/")});
    EXPECT_TRUE(Boxes.empty());
}

} // namespace
