// What the library does when something already stands at an entry's path:
// it replaces files and links (never writing through a link), refuses what
// it cannot replace, and will not write an entry into a terminal. Our build
// looks at the path with one lstat (libunrar/patches/one-stat-before-create.patch)
// and asks isatty only where that lstat saw neither a file nor a link
// (isatty-only-over-devices.patch).

#include "RARArc/TArchiveHandle.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string EntryBytes = "the entry's own bytes";

// Extracts every entry of Archive into Target; gives each entry's name and
// RARProcessFile's code, and the code that ended the headers.
std::string Extract(const std::string& Archive, const std::string& Target) {
    std::string Name = Archive;
    std::string Folder = Target;
    RAROpenArchiveData Open{};
    Open.ArcName = Name.data();
    Open.OpenMode = RAR_OM_EXTRACT;
    TArchiveHandle Handle(LibUnRAR, RAROpenArchive(&Open));
    if (!Handle.Get())
        return "open " + std::to_string(Open.OpenResult);
    std::string Result;
    RARHeaderData Header{};
    int Code;
    while ((Code = RARReadHeader(Handle.Get(), &Header)) == 0)
        Result +=
            std::string(Header.FileName) + " " +
            std::to_string(RARProcessFile(Handle.Get(), RAR_EXTRACT, Folder.data(), nullptr)) +
            ", ";
    return Result + "end " + std::to_string(Code);
}

// What stands at the path out/entry.txt before the archive holding
// entry.txt is extracted into out, and what must come of it. Outside
// (Dir/outside) stands for the rest of the system.
struct TExistingCase {
    const char* Name;
    std::function<void(const TTempDir& Dir)> Plant;
    // The run as Extract gives it.
    std::string Outcome;
    std::function<void(const TTempDir& Dir)> Check;
};

void PrintTo(const TExistingCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

void ExpectEntryMade(const TTempDir& Dir) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Dir / "out/entry.txt")));
    EXPECT_EQ(ReadFile(Dir / "out/entry.txt"), EntryBytes);
}

void ExpectOutsideUntouched(const TTempDir& Dir) {
    EXPECT_EQ(ReadFile(Dir / "outside/kept.txt"), "not to be touched");
    EXPECT_EQ(fs::status(Dir / "outside/kept.txt").permissions(), fs::perms(0640));
    EXPECT_TRUE(fs::is_empty(Dir / "outside/folder"));
    EXPECT_FALSE(fs::exists(Dir / "outside/missing.txt"));
}

const TExistingCase ExistingCases[] = {
    {"Nothing", [](const TTempDir&) {}, "entry.txt 0, end 10", ExpectEntryMade},
    {"LongerFile",
     [](const TTempDir& Dir) { WriteFile(Dir / "out/entry.txt", std::string(5000, 'x')); },
     "entry.txt 0, end 10", ExpectEntryMade},
    {"ReadOnlyFile",
     [](const TTempDir& Dir) {
         WriteFile(Dir / "out/entry.txt", "old");
         chmod((Dir / "out/entry.txt").c_str(), 0444);
     },
     "entry.txt 0, end 10",
     [](const TTempDir& Dir) {
         ExpectEntryMade(Dir);
         // The archived mode, not the one replaced.
         EXPECT_EQ(fs::status(Dir / "out/entry.txt").permissions(), fs::perms(0644));
     }},
    {"LinkToAFileOutside",
     [](const TTempDir& Dir) {
         fs::create_symlink(Dir / "outside/kept.txt", Dir / "out/entry.txt");
     },
     "entry.txt 0, end 10", ExpectEntryMade},
    {"LinkToNothing",
     [](const TTempDir& Dir) {
         fs::create_symlink(Dir / "outside/missing.txt", Dir / "out/entry.txt");
     },
     "entry.txt 0, end 10", ExpectEntryMade},
    {"LinkToAFolderOutside",
     [](const TTempDir& Dir) { fs::create_symlink(Dir / "outside/folder", Dir / "out/entry.txt"); },
     "entry.txt 0, end 10", ExpectEntryMade},
    {"LinkToItself",
     [](const TTempDir& Dir) { fs::create_symlink("entry.txt", Dir / "out/entry.txt"); },
     "entry.txt 0, end 10", ExpectEntryMade},
    // A folder is not removed for a file: a create error, the folder kept.
    {"EmptyFolder", [](const TTempDir& Dir) { fs::create_directories(Dir / "out/entry.txt"); },
     "entry.txt 16, end 10",
     [](const TTempDir& Dir) { EXPECT_TRUE(fs::is_empty(Dir / "out/entry.txt")); }},
    {"FolderWithAFile",
     [](const TTempDir& Dir) { WriteFile(Dir / "out/entry.txt/inside.txt", "inside"); },
     "entry.txt 16, end 10",
     [](const TTempDir& Dir) { EXPECT_EQ(ReadFile(Dir / "out/entry.txt/inside.txt"), "inside"); }},
};

class TRARExistingPath : public testing::TestWithParam<TExistingCase> {
protected:
    void SetUp() override {
        WriteFile(Dir / "src/entry.txt", EntryBytes);
        chmod((Dir / "src/entry.txt").c_str(), 0644);
        RunRar(Dir / "src", "a -qo- ../one.rar entry.txt");
        WriteFile(Dir / "outside/kept.txt", "not to be touched");
        chmod((Dir / "outside/kept.txt").c_str(), 0640);
        fs::create_directories(Dir / "outside/folder");
        fs::create_directories(Dir / "out");
    }

    TTempDir Dir;
};

TEST_P(TRARExistingPath, IsReplacedOrRefusedAndNothingOutsideChanges) {
    const TExistingCase& Case = GetParam();
    Case.Plant(Dir);
    EXPECT_EQ(Extract(Dir / "one.rar", Dir / "out"), Case.Outcome);
    Case.Check(Dir);
    ExpectOutsideUntouched(Dir);
}

INSTANTIATE_TEST_SUITE_P(Paths, TRARExistingPath, testing::ValuesIn(ExistingCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// An entry whose path is a terminal is a write error, and nothing of it
// reaches the terminal. The terminal is a pseudo-terminal of the test's own,
// at /dev/pts/<n>: the entry is named <n> and extracted into /dev/pts.
TEST(TRARTerminalAtEntryPath, IsAWriteErrorAndNothingIsWrittenToIt) {
    const int Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0)
        GTEST_SKIP() << "no pseudo-terminal to be had here";
    const std::string Slave = ptsname(Master);
    ASSERT_EQ(Slave.rfind("/dev/pts/", 0), 0u) << Slave;
    const std::string Number = Slave.substr(9);
    // Open, so the terminal stays while the library opens it and its input
    // can be read here.
    const int Held = open(Slave.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(Held, 0);
    struct stat Before {};
    ASSERT_EQ(stat(Slave.c_str(), &Before), 0);

    TTempDir Dir;
    WriteFile(Dir / ("src/" + Number), "bytes for no terminal\n");
    RunRar(Dir / "src", "a -qo- ../tty.rar " + Number);
    // The run's end is not looked at: after the error the library stands in
    // the entry's data, and reads it as a damaged header (12).
    const std::string Outcome = Extract(Dir / "tty.rar", "/dev/pts");
    EXPECT_EQ(Outcome.substr(0, Outcome.find(',')), Number + " 19") << Outcome;

    struct stat After {};
    ASSERT_EQ(stat(Slave.c_str(), &After), 0);
    EXPECT_TRUE(S_ISCHR(After.st_mode));
    EXPECT_EQ(After.st_rdev, Before.st_rdev);
    // What was written to the terminal would be waiting at the master.
    const int Flags = fcntl(Master, F_GETFL);
    fcntl(Master, F_SETFL, Flags | O_NONBLOCK);
    char Buffer[256];
    EXPECT_LE(read(Master, Buffer, sizeof(Buffer)), 0) << "the entry's bytes reached the terminal";
    close(Held);
    close(Master);
}

} // namespace
