// The folder list: its rows for an open folder, what each row opens, and the
// widget's drawing, input and failures, on a real folder tree.
#include "Installer/TDirectoryListBox.h"
#include "Installer/TFolderRows.h"
#include "Platform/Directory.h"
#include "tests/Installer/DestinationFixture.h"
#include "tests/Installer/ViewerFixture.h"

#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Kind = TFolderRowKind;

struct TExpectedRow {
    Kind RowKind;
    std::string Text;
    int Level;
    std::string Path;
};

class FolderListTest : public TDestinationFixture {
protected:
    void SetUp() override {
        TDestinationFixture::SetUp();
        for (const char* Name : {"Zed", "alpha", "Beta", "BETA", ".hidden"})
            fs::create_directory(Vol("disk/games/demo/") + Name);
        WriteFile(Vol("disk/games/demo/readme.txt"), "");
    }

    void ExpectRows(const TFolderRows& Rows, const std::vector<TExpectedRow>& Expected) {
        ASSERT_EQ(Rows.Count(), Expected.size());
        for (size_t I = 0; I < Expected.size(); ++I) {
            SCOPED_TRACE("row " + std::to_string(I));
            EXPECT_EQ(Rows[I].Kind, Expected[I].RowKind);
            EXPECT_EQ(Rows[I].Text, Expected[I].Text);
            EXPECT_EQ(Rows[I].Level, Expected[I].Level);
            EXPECT_EQ(Rows.PathOf(I), Expected[I].Path);
        }
        EXPECT_EQ(Rows.PathOf(Expected.size()), "");
    }

    // A list created in Folder and shown; the current directory is Folder.
    std::unique_ptr<TDirectoryListBox> ShowList(const std::string& Folder) {
        SetCurrentDir(Folder);
        auto List = std::make_unique<TDirectoryListBox>();
        List->resize(145, 65);
        List->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(List.get()));
        return List;
    }

    void Highlight(TDirectoryListBox& List, int Row) {
        QRect Rect = List.visualRect(List.model()->index(Row, 0));
        QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, Rect.center());
        ASSERT_EQ(List.HighlightedRow(), Row);
    }

    void DoubleClick(TDirectoryListBox& List, int Row) {
        List.scrollTo(List.model()->index(Row, 0));
        QRect Rect = List.visualRect(List.model()->index(Row, 0));
        QTest::mouseDClick(List.viewport(), Qt::LeftButton, {}, Rect.center());
        // A double-click ends with its button released, as a user's does.
        QTest::mouseRelease(List.viewport(), Qt::LeftButton, {}, Rect.center());
    }
};

} // namespace

TEST_F(FolderListTest, RowsOfADeepFolder) {
    TFolderRows Rows;
    const std::string Demo = Vol("disk/games/demo");
    Rows.Build(Demo);
    // Of Beta and BETA the one first in byte order stays.
    ExpectRows(Rows, {{Kind::Path, Vol("disk/"), 0, Vol("disk/")},
                      {Kind::Path, "games", 1, Vol("disk/games")},
                      {Kind::Open, "demo", 2, Demo},
                      {Kind::Subfolder, "alpha", 3, Demo + "/alpha"},
                      {Kind::Subfolder, "BETA", 3, Demo + "/BETA"},
                      {Kind::Subfolder, "Zed", 3, Demo + "/Zed"}});
    EXPECT_EQ(Rows.OpenRow(), 2u);
    EXPECT_FALSE(Rows.LowerCaseDisplay());
}

TEST_F(FolderListTest, RowsOfAVolumeRoot) {
    TFolderRows Rows;
    Rows.Build(Vol("disk/"));
    ExpectRows(Rows, {{Kind::Open, Vol("disk/"), 0, Vol("disk/")},
                      {Kind::Subfolder, "games", 1, Vol("disk/games")}});
    Rows.Build("/");
    EXPECT_EQ(Rows[0].Kind, Kind::Open);
    EXPECT_EQ(Rows[0].Text, "/");
    ASSERT_GT(Rows.Count(), 1u);
    EXPECT_EQ(Rows[1].Level, 1);
    EXPECT_EQ(Rows.PathOf(1), "/" + Rows[1].Text);
}

TEST_F(FolderListTest, RowsOfAFolderOnTheRootFileSystem) {
    fs::create_directories(Vol("plain/inner"));
    TFolderRows Rows;
    Rows.Build(Vol("plain/inner"));
    std::vector<std::string> Expected = {"/"};
    for (const auto& Part : fs::path(Vol("plain/inner")).relative_path())
        Expected.push_back(Part.string());
    ASSERT_EQ(Rows.Count(), Expected.size());
    for (size_t I = 0; I < Rows.Count(); ++I) {
        EXPECT_EQ(Rows[I].Text, Expected[I]);
        EXPECT_EQ(Rows[I].Level, static_cast<int>(I));
    }
    EXPECT_EQ(Rows.PathOf(1), "/" + Expected[1]);
    EXPECT_EQ(Rows.PathOf(Rows.Count() - 2), Vol("plain"));
}

TEST_F(FolderListTest, VolumeThatIgnoresCaseShowsLowerCaseAndComparesWithoutCase) {
    fs::create_directories(Vol("fat/Docs/Manuals"));
    TFolderRows Rows;
    Rows.Build(Vol("fat/Docs"));
    EXPECT_TRUE(Rows.LowerCaseDisplay());
    EXPECT_EQ(Rows[1].Text, "Docs");
    EXPECT_EQ(Rows.DisplayText(1), "docs");
    EXPECT_EQ(Rows.DisplayText(2), "manuals");
    EXPECT_TRUE(Rows.SameFolder(Vol("fat/DOCS"), Vol("fat/docs")));

    // vfat ignores case but keeps it: names show as stored.
    fs::create_directories(Vol("stick/Setup"));
    Rows.Build(Vol("stick/"));
    EXPECT_FALSE(Rows.LowerCaseDisplay());
    EXPECT_EQ(Rows.DisplayText(1), "Setup");
    EXPECT_TRUE(Rows.SameFolder(Vol("stick/SETUP"), Vol("stick/setup")));

    Rows.Build(Vol("disk/games"));
    EXPECT_FALSE(Rows.SameFolder(Vol("disk/GAMES"), Vol("disk/games")));
}

TEST_F(FolderListTest, RowsAppearOnFirstShowingWithTheOpenFolderHighlighted) {
    SetCurrentDir(Vol("disk/games/demo"));
    TDirectoryListBox List;
    SetCurrentDir(Vol("stick"));
    EXPECT_EQ(List.model()->rowCount(), 0);
    List.resize(145, 65);
    List.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&List));
    // Built from the folder current at creation, not from the current one.
    EXPECT_THAT(ShownRows(List),
                testing::ElementsAre(Vol("disk/"), "games", "demo", "alpha", "BETA", "Zed"));
    EXPECT_EQ(List.HighlightedRow(), 2);
    EXPECT_EQ(GetCurrentDir(), Vol("stick/"));
}

TEST_F(FolderListTest, DrawsPicturesIndentedByLevel) {
    auto List = ShowList(Vol("disk/games/demo"));
    QImage Shot = List->viewport()->grab().toImage();
    const std::pair<int, const char*> Rows[] = {
        {0, "OPENFOLDER"}, {1, "OPENFOLDER"}, {2, "CURRENTFOLDER"}, {3, "CLOSEDFOLDER"}};
    for (const auto& [Row, Picture] : Rows) {
        QRect Rect = List->visualRect(List->model()->index(Row, 0));
        int Level = List->Rows()[static_cast<size_t>(Row)].Level;
        EXPECT_TRUE(PictureAt(Shot, Picture, QPoint(Rect.left() + 2 + 4 * Level, Rect.top())))
            << "row " << Row << " should show " << Picture;
    }
}

TEST_F(FolderListTest, LongNamesAreCutAtTheRightEdge) {
    fs::create_directory(Vol("disk/games/demo/") + std::string(120, 'W'));
    auto List = ShowList(Vol("disk/games/demo"));
    EXPECT_EQ(List->horizontalScrollBar()->maximum(), 0);
    // The text runs on to the last column instead of ending in an ellipsis.
    std::vector<std::string> Rows = ShownRows(*List);
    int Row =
        static_cast<int>(std::find(Rows.begin(), Rows.end(), std::string(120, 'W')) - Rows.begin());
    ASSERT_LT(Row, List->model()->rowCount());
    List->scrollTo(List->model()->index(Row, 0));
    QRect Rect = List->visualRect(List->model()->index(Row, 0));
    EXPECT_EQ(Rect.right(), List->viewport()->width() - 1);
    QImage Shot = List->viewport()->grab().toImage();
    QColor Background = List->palette().color(QPalette::Base);
    bool TextAtEdge = false;
    for (int X = Rect.right() - 6; X <= Rect.right(); ++X)
        for (int Y = Rect.top(); Y <= Rect.bottom(); ++Y)
            TextAtEdge |= Shot.pixelColor(X, Y) != Background &&
                          Shot.pixelColor(X, Y) != List->palette().color(QPalette::Highlight);
    EXPECT_TRUE(TextAtEdge);
}

TEST_F(FolderListTest, OpeningRowsMovesTheCurrentDirectory) {
    auto List = ShowList(Vol("disk/games/demo"));
    // The open folder row: nothing happens, even with the current directory
    // elsewhere.
    SetCurrentDir(Vol("stick"));
    DoubleClick(*List, 2);
    EXPECT_EQ(GetCurrentDir(), Vol("stick/"));
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo"));

    DoubleClick(*List, 3);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo/alpha"));
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo/alpha"));
    EXPECT_THAT(ShownRows(*List), testing::ElementsAre(Vol("disk/"), "games", "demo", "alpha"));
    EXPECT_EQ(List->HighlightedRow(), 3);

    // Enter opens the highlighted row; a single click only highlights.
    Highlight(*List, 1);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo/alpha"));
    QTest::keyClick(List.get(), Qt::Key_Return);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games"));
    EXPECT_THAT(ShownRows(*List), testing::ElementsAre(Vol("disk/"), "games", "demo"));

    DoubleClick(*List, 0);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/"));
    EXPECT_THAT(ShownRows(*List), testing::ElementsAre(Vol("disk/"), "games"));
    EXPECT_EQ(List->HighlightedRow(), 0);
    EXPECT_TRUE(Shown.empty());
}

TEST_F(FolderListTest, FolderRemovedAfterListingGivesTheErrorReport) {
    auto List = ShowList(Vol("disk/games/demo"));
    std::vector<std::string> Before = ShownRows(*List);
    fs::remove(Vol("disk/games/demo/Zed"));
    DoubleClick(*List, 5);
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("File not found."));
    EXPECT_TRUE(Shown[0].ErrorReport);
    EXPECT_EQ(ShownRows(*List), Before);
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo"));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo"));
}

TEST_F(FolderListTest, FolderThatCannotBeEnteredGivesTheErrorReport) {
    if (RanAsUnprivilegedChild())
        return;
    fs::create_directory(Vol("disk/games/demo/Zed/inner"));
    auto List = ShowList(Vol("disk/games/demo"));
    fs::permissions(Vol("disk/games/demo/Zed"), fs::perms::none);
    SetCurrentDir(Vol("disk/games"));
    DoubleClick(*List, 5);
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("File access denied."));
    EXPECT_EQ(List->OpenFolder(), Vol("disk/games/demo"));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games"));
    fs::permissions(Vol("disk/games/demo/Zed"), fs::perms::owner_all);
}

TEST_F(FolderListTest, NamesThatAreNotUtf8AreShownReadablyAndOpenAsTheyAre) {
    const std::string Raw = "caf\xe9-\xff";
    fs::create_directory(Vol("disk/games/demo/") + Raw);
    auto List = ShowList(Vol("disk/games/demo"));
    std::vector<std::string> Rows = ShownRows(*List);
    auto Found = std::find(Rows.begin(), Rows.end(), "caf\\xE9-\\xFF");
    ASSERT_NE(Found, Rows.end());
    DoubleClick(*List, static_cast<int>(Found - Rows.begin()));
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo/") + Raw);
}

TEST_F(FolderListTest, PathTooLongToEnterGivesTheErrorReport) {
    // Folders nested until the open folder's path is 3900 bytes long, under
    // the system's limit of 4096; its subfolder's path is beyond it.
    SetCurrentDir(Vol("disk"));
    std::string Open = Vol("disk");
    while (Open.size() < 3900) {
        std::string Name(std::min<size_t>(200, 3900 - Open.size() - 1), 'd');
        ASSERT_TRUE(CreateDir(Name));
        SetCurrentDir(Name);
        Open += "/" + Name;
    }
    ASSERT_TRUE(CreateDir(std::string(255, 'e')));
    auto List = ShowList(Open);
    ASSERT_EQ(List->Rows().Count(), List->Rows().OpenRow() + 2);
    DoubleClick(*List, static_cast<int>(List->Rows().OpenRow()) + 1);
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("Invalid filename."));
    EXPECT_EQ(GetCurrentDir(), Open);
    List.reset();
    SetCurrentDir("/");
    // The standard library's removal gives up on paths this long.
    EXPECT_EQ(RunCommand("rm -rf '" + Vol("disk/") + std::string(200, 'd') + "'"), 0);
}
