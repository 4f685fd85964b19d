// The destination page on a real X server: the folder list and the drive
// selector as the user sees them, pictures at their places.
#include "Faces/Qt/TQtDriveSelector.h"
#include "Faces/Qt/TQtFolderList.h"
#include "Platform/Directory.h"
#include "tests/Faces/Qt/PictureCheck.h"
#include "tests/Faces/Qt/QtWindowFixture.h"
#include "tests/support/TempDir.h"

#include <QAbstractItemView>
#include <QImage>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Screenshots land beside the test binary, found through the /proc/self/exe link, for a person to
// look at.
std::string ScreenshotPath(const std::string& Name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / Name).string();
}

} // namespace

TEST(DestinationXvfb, PageShowsTheFolderListAndTheDriveSelector) {
    TTempDir Tree;
    for (const char* Folder :
         {"Games/Demo/Alpha", "Games/Demo/Beta", "Games/Demo/A folder whose name is too long"})
        std::filesystem::create_directories(Tree / Folder);
    const std::string Saved = GetCurrentDir();
    // Starting in Demo makes Demo the open folder row, with its two subfolders listed below it;
    // the saved folder is restored at the end.
    SetCurrentDir(Tree / "Games/Demo");
    auto Form = std::make_unique<TForm1>();
    Form->Show();
    QWidget* Window = QtWindowOf(*Form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    // But4 leads to the destination page; the wait ends once the page shows no mismatch, and fails
    // after 10 s.
    Form->But4Click(Form->But4);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Form->PageMismatch(TPage::Destination).empty(); }, 10000));
    // The window must have repainted before the grab, or the shot could miss the new page.
    ASSERT_TRUE(Repainted(Window));
    QImage Shot = Window->screen()->grabWindow(Window->winId()).toImage();
    ASSERT_TRUE(Shot.save(QString::fromStdString(ScreenshotPath("destination-page.png"))));

    // The open folder row, highlighted, with its picture at 2 + 4 × its level.
    int Open = static_cast<int>(Form->DirectoryListBox1->Rows().OpenRow());
    EXPECT_EQ(Form->DirectoryListBox1->RowText(static_cast<size_t>(Open)), "Demo");
    auto* List = dynamic_cast<TQtFolderList*>(QtWidgetOf(*Form->DirectoryListBox1));
    ASSERT_NE(List, nullptr);
    QRect Row = List->visualRect(List->model()->index(Open, 0));
    QPoint RowCorner = List->viewport()->mapTo(Window, Row.topLeft());
    // The row index serves as the level, as each row above the open one is one of its ancestors:
    // an open row 5 gives an x offset of 2 + 4 × 5 = 22.
    EXPECT_TRUE(PictureAt(Shot, TPicture::CurrentFolder, RowCorner + QPoint(2 + 4 * Open, 0)));
    QColor Highlight = List->palette().color(QPalette::Active, QPalette::Highlight);
    // Two pixels in from the row's right end and 8 down lies plain highlight, clear of the picture
    // and the text.
    EXPECT_EQ(Shot.pixelColor(RowCorner + QPoint(Row.width() - 2, 8)), Highlight);
    // The next row is a subfolder, one step deeper.
    QRect Below = List->visualRect(List->model()->index(Open + 1, 0));
    EXPECT_TRUE(PictureAt(Shot, TPicture::ClosedFolder,
                          List->viewport()->mapTo(Window, Below.topLeft()) +
                              QPoint(2 + 4 * (Open + 1), 0)));

    // The selector shows the held volume's picture 2 pixels into its field,
    // centred vertically.
    auto* Combo = dynamic_cast<TQtDriveSelector*>(QtWidgetOf(*Form->DriveComboBox1));
    ASSERT_NE(Combo, nullptr);
    ASSERT_GE(Combo->currentIndex(), 0);
    QStyleOptionComboBox Option;
    Option.initFrom(Combo);
    QRect Field = Combo->style()->subControlRect(QStyle::CC_ComboBox, &Option,
                                                 QStyle::SC_ComboBoxEditField, Combo);
    QPoint FieldCorner = Combo->mapTo(Window, Field.topLeft());
    // 11 is taken as the picture's height: a 21-pixel field gives a top offset of (21 - 11) / 2 =
    // 5.
    EXPECT_TRUE(
        PictureAt(Shot, TPicture::Hard, FieldCorner + QPoint(2, (Field.height() - 11) / 2)));

    // The drop-down list draws its rows the same way.
    Combo->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Combo->view()->window()));
    ASSERT_TRUE(Repainted(Combo->view()->viewport()));
    // The popup is a window of its own, so the whole screen is grabbed, and its global coordinates
    // are made relative to the screen's top left.
    QImage Screen = Window->screen()->grabWindow(0).toImage();
    ASSERT_TRUE(Screen.save(QString::fromStdString(ScreenshotPath("destination-drives.png"))));
    QAbstractItemView* Popup = Combo->view();
    QRect First = Popup->visualRect(Popup->model()->index(0, 0));
    QPoint Corner =
        Popup->viewport()->mapToGlobal(First.topLeft()) - Window->screen()->geometry().topLeft();
    EXPECT_TRUE(PictureAt(Screen, TPicture::Hard, Corner + QPoint(2, (First.height() - 11) / 2)));
    Combo->hidePopup();

    // Restoring the saved folder last leaves later tests in the folder they started in.
    Form.reset();
    SetCurrentDir(Saved);
}
