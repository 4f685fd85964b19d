// The folder list: its rows for an open folder, what each row opens and
// shows, and its failures, on a real folder tree. How the Qt face draws the
// rows is tested in tests/Faces/Qt/QtFolderListTest.cpp.
#include "Controls/TDirectoryListBox.h"
#include "Controls/TFolderRows.h"
#include "Controls/TForm.h"
#include "Platform/Directory.h"
#include "tests/FakeFace/FakeFace.h"
#include "tests/Installer/DestinationFixture.h"
#include "tests/Installer/ViewerFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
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

    void TearDown() override {
        Page.reset();
        TDestinationFixture::TearDown();
    }

    // A list created in Folder on a window of its own, not yet shown.
    TDirectoryListBox& CreateList(const std::string& Folder) {
        SetCurrentDir(Folder);
        Page = std::make_unique<TForm>();
        Page->SetClientBounds(0, 0, 145, 65);
        TDirectoryListBox* List = Page->AddControl<TDirectoryListBox>("List");
        List->SetBounds(0, 0, 145, 65);
        return *List;
    }
    // The list created in Folder and shown; the current directory is Folder.
    TDirectoryListBox& ShowList(const std::string& Folder) {
        TDirectoryListBox& List = CreateList(Folder);
        Page->Show();
        return List;
    }

    // The user highlights a row (a single click), and opens one (a
    // double-click, or Enter on the highlighted row).
    static void Highlight(TDirectoryListBox& List, int Row) {
        FakeOf<TFakeFolderList>(List).Highlighted = Row;
    }
    static void DoubleClick(TDirectoryListBox& List, int Row) {
        FakeOf<TFakeFolderList>(List).OpenRow(Row);
    }
    static void Enter(TDirectoryListBox& List) { List.OpenHighlighted(); }

    std::unique_ptr<TForm> Page;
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
    TDirectoryListBox& List = CreateList(Vol("disk/games/demo"));
    TFakeFolderList& Face = FakeOf<TFakeFolderList>(List);
    SetCurrentDir(Vol("stick"));
    EXPECT_EQ(List.RowCount(), 0u);
    EXPECT_FALSE(List.RowsBuilt());
    EXPECT_EQ(Face.Rebuilds, 0);
    Page->Show();
    // Built from the folder current at creation, not from the current one.
    EXPECT_THAT(ShownRows(List),
                testing::ElementsAre(Vol("disk/"), "games", "demo", "alpha", "BETA", "Zed"));
    EXPECT_EQ(Face.Rebuilds, 1);
    EXPECT_EQ(List.HighlightedRow(), 2);
    EXPECT_EQ(GetCurrentDir(), Vol("stick/"));
    // Shown again, the list keeps its rows.
    Page->Hide();
    Page->Show();
    EXPECT_EQ(Face.Rebuilds, 1);
}

// What the face draws of each row: the picture of its kind at an indent of
// 2 + 4 pixels per level, and the whole name, however long (the face cuts it
// at the list's edge, with no ellipsis).
TEST_F(FolderListTest, RowsShowThePictureOfTheirKindIndentedByLevel) {
    fs::create_directory(Vol("disk/games/demo/") + std::string(120, 'W'));
    TDirectoryListBox& List = ShowList(Vol("disk/games/demo"));
    struct TShownRow {
        std::string Text;
        TPicture Picture;
        int Indent;
    };
    const TShownRow Expected[] = {
        {Vol("disk/"), TPicture::OpenFolder, 2},
        {"games", TPicture::OpenFolder, 6},
        {"demo", TPicture::CurrentFolder, 10},
        {"alpha", TPicture::ClosedFolder, 14},
        {"BETA", TPicture::ClosedFolder, 14},
        {std::string(120, 'W'), TPicture::ClosedFolder, 14},
        {"Zed", TPicture::ClosedFolder, 14},
    };
    ASSERT_EQ(List.RowCount(), std::size(Expected));
    for (size_t Row = 0; Row < List.RowCount(); ++Row) {
        SCOPED_TRACE("row " + std::to_string(Row));
        EXPECT_EQ(List.RowText(Row), Expected[Row].Text);
        EXPECT_EQ(List.RowPicture(Row), Expected[Row].Picture);
        EXPECT_EQ(List.RowIndent(Row), Expected[Row].Indent);
    }
    EXPECT_EQ(FakeOf<TFakeFolderList>(List).ItemHeight, 16);
}

TEST_F(FolderListTest, OpeningRowsMovesTheCurrentDirectory) {
    TDirectoryListBox& List = ShowList(Vol("disk/games/demo"));
    TFakeFolderList& Face = FakeOf<TFakeFolderList>(List);
    // The open folder row: nothing happens, even with the current directory
    // elsewhere.
    SetCurrentDir(Vol("stick"));
    DoubleClick(List, 2);
    EXPECT_EQ(GetCurrentDir(), Vol("stick/"));
    EXPECT_EQ(List.OpenFolder(), Vol("disk/games/demo"));
    EXPECT_EQ(Face.Rebuilds, 1);

    DoubleClick(List, 3);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo/alpha"));
    EXPECT_EQ(List.OpenFolder(), Vol("disk/games/demo/alpha"));
    EXPECT_THAT(ShownRows(List), testing::ElementsAre(Vol("disk/"), "games", "demo", "alpha"));
    EXPECT_EQ(List.HighlightedRow(), 3);
    EXPECT_EQ(Face.Rebuilds, 2);

    // Enter opens the highlighted row; a single click only highlights.
    Highlight(List, 1);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo/alpha"));
    Enter(List);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games"));
    EXPECT_THAT(ShownRows(List), testing::ElementsAre(Vol("disk/"), "games", "demo"));

    DoubleClick(List, 0);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/"));
    EXPECT_THAT(ShownRows(List), testing::ElementsAre(Vol("disk/"), "games"));
    EXPECT_EQ(List.HighlightedRow(), 0);

    // With no row highlighted, Enter does nothing.
    Highlight(List, -1);
    Enter(List);
    EXPECT_EQ(GetCurrentDir(), Vol("disk/"));
    EXPECT_TRUE(Shown.empty());
}

TEST_F(FolderListTest, FolderRemovedAfterListingGivesTheErrorReport) {
    TDirectoryListBox& List = ShowList(Vol("disk/games/demo"));
    std::vector<std::string> Before = ShownRows(List);
    fs::remove(Vol("disk/games/demo/Zed"));
    DoubleClick(List, 5);
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("File not found."));
    EXPECT_TRUE(Shown[0].ErrorReport);
    EXPECT_EQ(ShownRows(List), Before);
    EXPECT_EQ(List.OpenFolder(), Vol("disk/games/demo"));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games/demo"));
}

TEST_F(FolderListTest, FolderThatCannotBeEnteredGivesTheErrorReport) {
    if (RanAsUnprivilegedChild())
        return;
    fs::create_directory(Vol("disk/games/demo/Zed/inner"));
    TDirectoryListBox& List = ShowList(Vol("disk/games/demo"));
    fs::permissions(Vol("disk/games/demo/Zed"), fs::perms::none);
    SetCurrentDir(Vol("disk/games"));
    DoubleClick(List, 5);
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("File access denied."));
    EXPECT_EQ(List.OpenFolder(), Vol("disk/games/demo"));
    EXPECT_EQ(GetCurrentDir(), Vol("disk/games"));
    fs::permissions(Vol("disk/games/demo/Zed"), fs::perms::owner_all);
}

TEST_F(FolderListTest, NamesThatAreNotUtf8AreShownReadablyAndOpenAsTheyAre) {
    const std::string Raw = "caf\xe9-\xff";
    fs::create_directory(Vol("disk/games/demo/") + Raw);
    TDirectoryListBox& List = ShowList(Vol("disk/games/demo"));
    std::vector<std::string> Rows = ShownRows(List);
    auto Found = std::find(Rows.begin(), Rows.end(), "caf\\xE9-\\xFF");
    ASSERT_NE(Found, Rows.end());
    DoubleClick(List, static_cast<int>(Found - Rows.begin()));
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
    TDirectoryListBox& List = ShowList(Open);
    ASSERT_EQ(List.Rows().Count(), List.Rows().OpenRow() + 2);
    DoubleClick(List, static_cast<int>(List.Rows().OpenRow()) + 1);
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("Invalid filename."));
    EXPECT_EQ(GetCurrentDir(), Open);
    Page.reset();
    SetCurrentDir("/");
    // The standard library's removal gives up on paths this long.
    EXPECT_EQ(RunCommand("rm -rf '" + Vol("disk/") + std::string(200, 'd') + "'"), 0);
}
