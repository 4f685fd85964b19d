#include "Platform/Directory.h"
#include "Platform/IOError.h"
#include "Platform/TSavedCurrentDir.h"
#include "Platform/linux/MountTable.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Folders of a temporary tree that a fixture mount table declares as
// volumes: "disk" (ext4) and "stick" (vfat) beside the root file system.
class DirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        FSavedDir = GetCurrentDir();
        fs::create_directories(Tree / "disk/games/demo");
        fs::create_directories(Tree / "stick/docs");
        std::string Table = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                            "2 1 8:2 / " +
                            Tree / "disk" + " rw - ext4 /dev/sda2 rw\n" + "3 1 8:17 / " +
                            Tree / "stick" + " rw - vfat /dev/sdb1 rw\n" + "4 1 8:18 / " +
                            Tree / "gone" + " rw - ext4 /dev/sdb2 rw\n";
        SetMountTableSource([Table] { return Table; });
    }
    void TearDown() override {
        SetMountTableSource({});
        SetCurrentDir(FSavedDir);
    }

    int ErrorCodeOf(const std::function<void()>& Action) {
        try {
            Action();
        } catch (const EInOutError& Error) {
            return Error.ErrorCode;
        }
        return 0;
    }

    TTempDir Tree;

private:
    std::string FSavedDir;
};

} // namespace

TEST_F(DirectoryTest, CurrentDirShowsVolumeRootsWithTheirSlash) {
    const std::pair<std::string, std::string> Cases[] = {
        {"/", "/"},
        {Tree / "disk", Tree / "disk/"},
        {Tree / "disk/", Tree / "disk/"},
        {Tree / "disk/games", Tree / "disk/games"},
        {Tree.Path(), Tree.Path()},
    };
    for (const auto& [Path, Reported] : Cases) {
        SetCurrentDir(Path);
        EXPECT_EQ(GetCurrentDir(), Reported) << Path;
    }
}

TEST_F(DirectoryTest, FailedChangeNamesTheErrorAndStaysPut) {
    WriteFile(Tree / "file", "x");
    SetCurrentDir(Tree / "disk");
    const std::pair<std::string, int> Cases[] = {
        {Tree / "missing", 2},
        {Tree / "file", 3},
        {Tree / "file/below", 3},
        {"/" + std::string(5000, 'a'), 3},
    };
    for (const auto& [Path, Code] : Cases) {
        EXPECT_EQ(ErrorCodeOf([&] { SetCurrentDir(Path); }), Code) << Path.substr(0, 80);
        EXPECT_EQ(GetCurrentDir(), Tree / "disk/");
    }
}

TEST_F(DirectoryTest, VolumeGoesToItsLastCurrentFolderOrItsRoot) {
    SetCurrentDir(Tree / "disk/games/demo");
    // No folder was current on the stick yet: its root.
    SetCurrentVolume(Tree / "stick");
    EXPECT_EQ(GetCurrentDir(), Tree / "stick/");
    SetCurrentDir(Tree / "stick/docs");
    // Back on the disk, where demo was current, and back on the stick.
    SetCurrentVolume(Tree / "disk");
    EXPECT_EQ(GetCurrentDir(), Tree / "disk/games/demo");
    SetCurrentVolume(Tree / "stick");
    EXPECT_EQ(GetCurrentDir(), Tree / "stick/docs");
    // The volume that holds the current directory keeps it.
    SetCurrentVolume(Tree / "stick");
    EXPECT_EQ(GetCurrentDir(), Tree / "stick/docs");
}

TEST_F(DirectoryTest, VolumeWhoseLastFolderVanishedGoesToItsRoot) {
    SetCurrentDir(Tree / "disk/games/demo");
    SetCurrentVolume(Tree / "stick");
    fs::remove(Tree / "disk/games/demo");
    SetCurrentVolume(Tree / "disk");
    EXPECT_EQ(GetCurrentDir(), Tree / "disk/");
}

TEST_F(DirectoryTest, VolumeThatCannotBeEnteredRaisesAndStaysPut) {
    SetCurrentDir(Tree / "disk/games");
    EXPECT_EQ(ErrorCodeOf([&] { SetCurrentVolume(Tree / "gone"); }), 2);
    EXPECT_EQ(GetCurrentDir(), Tree / "disk/games");
}

TEST_F(DirectoryTest, SavedCurrentDirReturnsEvenToARemovedFolder) {
    fs::create_directory(Tree / "doomed");
    SetCurrentDir(Tree / "doomed");
    TSavedCurrentDir Saved;
    SetCurrentDir(Tree / "disk");
    fs::remove(Tree / "doomed");
    Saved.Restore();
    EXPECT_EQ(ErrorCodeOf([] { GetCurrentDir(); }), 2);
    // Still the removed folder: its own entries are gone with it.
    EXPECT_FALSE(fs::exists(fs::path(".") / "anything"));
}

TEST_F(DirectoryTest, CreatesOneLevelOnly) {
    SetCurrentDir(Tree / "disk");
    EXPECT_TRUE(CreateDir("new"));
    EXPECT_TRUE(fs::is_directory(Tree / "disk/new"));
    EXPECT_TRUE(CreateDir(Tree / "stick/absolute"));
    EXPECT_TRUE(fs::is_directory(Tree / "stick/absolute"));
    EXPECT_FALSE(CreateDir("new"));
    EXPECT_FALSE(CreateDir("missing/child"));
    EXPECT_FALSE(fs::exists(Tree / "disk/missing"));
    EXPECT_FALSE(CreateDir(""));
}

TEST_F(DirectoryTest, ListsVisibleSubfoldersSortedWithoutRegardToCase) {
    for (const char* Name : {"beta", "Alpha", "ALPHA", "gamma", ".hidden", "Zulu", "\xff-raw"})
        fs::create_directory(Tree / ("disk/" + std::string(Name)));
    WriteFile(Tree / "disk/file", "");
    WriteFile(Tree / "disk/.hidden-file", "");
    mkfifo((Tree / "disk/fifo").c_str(), 0600);
    fs::create_directory_symlink(Tree / "stick", Tree / "disk/link-to-folder");
    fs::create_symlink(Tree / "disk/file", Tree / "disk/link-to-file");
    fs::create_symlink(Tree / "nowhere", Tree / "disk/dangling");
    // Of Alpha and ALPHA the one first in byte order stays.
    EXPECT_THAT(ListSubfolders(Tree / "disk"),
                testing::ElementsAre("ALPHA", "beta", "games", "gamma", "link-to-folder", "Zulu",
                                     "\xff-raw"));
}

TEST_F(DirectoryTest, FolderThatCannotBeReadHasNoSubfolders) {
    WriteFile(Tree / "file", "");
    EXPECT_TRUE(ListSubfolders(Tree / "missing").empty());
    EXPECT_TRUE(ListSubfolders(Tree / "file").empty());
    EXPECT_TRUE(ListSubfolders("/" + std::string(5000, 'a')).empty());

    // Permission bits do not deny root: the rest runs as nobody.
    fs::create_directories(Tree / "locked/inside");
    fs::permissions(Tree / "locked", fs::perms::owner_all);
    fs::permissions(Tree.Path(), fs::perms::all);
    pid_t Child = fork();
    if (Child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(10);
        bool Empty = ListSubfolders(Tree / "locked").empty();
        int Code = 0;
        try {
            SetCurrentDir(Tree / "locked");
        } catch (const EInOutError& Error) {
            Code = Error.ErrorCode;
        }
        _exit(Empty && Code == 5 ? 0 : 1);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0)
        << "10: cannot become nobody; 1: the locked folder was read or entered";
}

// Releases packed on DOS or Windows name their files in capitals: the search
// finds names as Windows does, without regard to ASCII letter case (letters
// outside ASCII keep their case), and reports them in byte order.
TEST_F(DirectoryTest, SearchIgnoresAsciiCaseAndKeepsByteOrder) {
    SetCurrentDir(Tree / "disk");
    for (const char* Name : {"rel.part2.rar", "REL.PART1.RAR", "Setup.Rar", "notes.rar.txt",
                             "\xc3\x89T\xc3\x89.RAR", ".HIDDEN.RAR"})
        WriteFile(Tree / ("disk/" + std::string(Name)), "");
    fs::create_directory(Tree / "disk/FOLDER.RAR");
    EXPECT_THAT(FindFiles("*.rar", faArchive),
                testing::ElementsAre("REL.PART1.RAR", "Setup.Rar", "rel.part2.rar",
                                     "\xc3\x89T\xc3\x89.RAR"));
    EXPECT_THAT(FindFiles("*.RAR", faArchive),
                testing::ElementsAreArray(FindFiles("*.rar", faArchive)));
    EXPECT_THAT(FindFiles("\xc3\xa9t\xc3\xa9.rar", faArchive), testing::IsEmpty());
    EXPECT_THAT(FindFiles("\xc3\x89t\xc3\x89.rar", faArchive),
                testing::ElementsAre("\xc3\x89T\xc3\x89.RAR"));
}

// The viewer's existence check: the name as written first, else the first
// in byte order of the names that differ from it in ASCII case only; a
// folder does not count, a hidden or special file does.
TEST_F(DirectoryTest, ExistingNameIsFoundInAnyCase) {
    SetCurrentDir(Tree / "disk");
    EXPECT_EQ(FindExistingName("noc.nfo"), "");
    WriteFile(Tree / "disk/Noc.Nfo", "");
    EXPECT_EQ(FindExistingName("noc.nfo"), "Noc.Nfo");
    WriteFile(Tree / "disk/NOC.NFO", "");
    EXPECT_EQ(FindExistingName("noc.nfo"), "NOC.NFO");
    WriteFile(Tree / "disk/noc.nfo", "");
    EXPECT_EQ(FindExistingName("noc.nfo"), "noc.nfo");
    EXPECT_EQ(FindExistingName("NOC.nfo"), "NOC.NFO");

    fs::create_directory(Tree / "disk/FILE_ID.DIZ");
    EXPECT_EQ(FindExistingName("file_id.diz"), "");
    mkfifo((Tree / "disk/File_Id.Diz").c_str(), 0600);
    EXPECT_EQ(FindExistingName("file_id.diz"), "File_Id.Diz");
    WriteFile(Tree / "disk/.Hidden", "");
    EXPECT_EQ(FindExistingName(".hidden"), ".Hidden");
}

// A folder that may be entered but not listed still finds a name as written;
// the search finds nothing there. Runs as nobody, whom permission bits deny.
TEST_F(DirectoryTest, FolderThatCannotBeListedFindsOnlyTheNameAsWritten) {
    fs::create_directories(Tree / "sealed");
    WriteFile(Tree / "sealed/noc.nfo", "");
    WriteFile(Tree / "sealed/FILE_ID.DIZ", "");
    WriteFile(Tree / "sealed/set.rar", "");
    fs::permissions(Tree / "sealed",
                    fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::permissions(Tree.Path(), fs::perms::all);
    pid_t Child = fork();
    if (Child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(10);
        bool Right = false;
        try {
            SetCurrentDir(Tree / "sealed");
            Right = FindExistingName("noc.nfo") == "noc.nfo" &&
                    FindExistingName("file_id.diz").empty() &&
                    FindFiles("*.rar", faArchive).empty();
        } catch (const EInOutError&) {
        }
        _exit(Right ? 0 : 1);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0) << "10: cannot become nobody; 1: wrong names found";
}
