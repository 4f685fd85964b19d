// The directory calls on a real folder under Windows (or Wine): the files'
// own hidden and system attributes, names outside ASCII, the error codes.
#include "Platform/Directory.h"
#include "Platform/IOError.h"
#include "Platform/PathText.h"
#include "Platform/TSavedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

namespace {

// Converts UTF-8 text to the wide text the W calls take; u8path reads the bytes as UTF-8 whatever
// the active code page is, so a name like the one in NamesOutsideAscii reaches CreateFileW with
// its characters intact.
std::wstring Wide(const std::string& Utf8) {
    return std::filesystem::u8path(Utf8).wstring();
}

// Each test runs with its own temporary folder as the current directory, so bare names such as
// "new" or "kept" resolve under FRoot. TearDown runs before the members are destroyed, so the
// start folder is current again before Dir removes the temporary folder.
class DirectoryTest : public ::testing::Test {
protected:
    // FStart is read before the switch, which is what lets TearDown return to it.
    void SetUp() override {
        FStart = GetCurrentDir();
        FRoot = std::filesystem::path(Dir.Path()).string();
        SetCurrentDir(FRoot);
    }
    void TearDown() override { SetCurrentDir(FStart); }

    // The folder is made by CreateDir, the call under test, and its attributes are then set
    // through the system directly; Attributes of 0 keeps the defaults. A failed ASSERT here ends
    // only this helper, not the test.
    void MakeFolder(const std::string& Name, DWORD Attributes = 0) {
        ASSERT_TRUE(CreateDir(JoinPath(FRoot, Name))) << Name;
        if (Attributes) {
            ASSERT_TRUE(SetFileAttributesW(Wide(JoinPath(FRoot, Name)).c_str(), Attributes))
                << Name;
        }
    }
    // CREATE_NEW fails when the name already exists, so each file is freshly made. The handle is
    // closed before the attributes are set.
    void MakeFile(const std::string& Name, DWORD Attributes = 0) {
        HANDLE File = CreateFileW(Wide(JoinPath(FRoot, Name)).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(File, INVALID_HANDLE_VALUE) << Name;
        CloseHandle(File);
        if (Attributes) {
            ASSERT_TRUE(SetFileAttributesW(Wide(JoinPath(FRoot, Name)).c_str(), Attributes))
                << Name;
        }
    }

    TTempDir Dir;
    std::string FStart;
    std::string FRoot;
};

} // namespace

TEST_F(DirectoryTest, SubfoldersLeaveOutHiddenAndSystemFoldersByTheirAttributes) {
    MakeFolder("zeta");
    MakeFolder("Alpha");
    MakeFolder("hidden", FILE_ATTRIBUTE_HIDDEN);
    MakeFolder("system", FILE_ATTRIBUTE_SYSTEM);
    // A read-only folder is still listed: only the hidden and system attributes take a folder out.
    MakeFolder("readonly", FILE_ATTRIBUTE_READONLY);
    MakeFile("file.txt");
    // Wine also hides names that begin with a dot, as their attribute; on
    // Windows a leading dot hides nothing. Only the attributes count here.
    const std::vector<std::string> Expected = {"Alpha", "readonly", "zeta"};
    EXPECT_EQ(ListSubfolders(FRoot), Expected);
    // A trailing backslash gives the same list. A missing folder gives an empty list rather than
    // an exception.
    EXPECT_EQ(ListSubfolders(FRoot + "\\"), Expected);
    EXPECT_TRUE(ListSubfolders(JoinPath(FRoot, "missing")).empty());
}

TEST_F(DirectoryTest, FindFilesYieldsFilesThatAreNeitherHiddenNorSystem) {
    MakeFile("set.part1.rar");
    MakeFile("SET.PART2.RAR");
    MakeFile("hidden.rar", FILE_ATTRIBUTE_HIDDEN);
    MakeFile("system.rar", FILE_ATTRIBUTE_SYSTEM);
    MakeFile("old.rar", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    MakeFolder("folder.rar");
    // The expected order is byte order: "SET..." (uppercase S) comes before "old" and "set". The
    // read-only archive file is listed, and the folder is not, though its name matches.
    const std::vector<std::string> Expected = {"SET.PART2.RAR", "old.rar", "set.part1.rar"};
    EXPECT_EQ(FindFiles("*.rar", faArchive), Expected);
    // Hidden and system files still exist, and are found by their names.
    EXPECT_TRUE(FileExists("hidden.rar"));
    EXPECT_TRUE(FileExists("system.rar"));
    // FileExists is false for a folder, even when its name matches.
    EXPECT_FALSE(FileExists("folder.rar"));
    // The name comes back as it was asked for, "HIDDEN.RAR", not as the file was made,
    // "hidden.rar".
    EXPECT_EQ(FindExistingName("HIDDEN.RAR"),
              "HIDDEN.RAR"); // the system matches without regard to case
    EXPECT_EQ(FindExistingName("missing.rar"), "");
}

TEST_F(DirectoryTest, NamesOutsideAsciiKeepTheirCharacters) {
    const std::string Folder = "Ünïcødé 日本 \xF0\x9F\x8E\xB5"; // with a character outside the BMP
    // The folder is made relative to FRoot, which SetUp made current.
    ASSERT_TRUE(CreateDir(Folder));
    EXPECT_EQ(ListSubfolders(FRoot), std::vector<std::string>{Folder});
    SetCurrentDir(Folder);
    EXPECT_EQ(GetCurrentDir(), JoinPath(FRoot, Folder));
    EXPECT_EQ(FileNameOf(GetCurrentDir()), Folder);
    // MakeFile joins with FRoot, so this file lands inside the new folder. FindFiles then searches
    // the current folder, and "*.NFO" matches "Noc.nfo".
    MakeFile(Folder + "\\Noc.nfo");
    EXPECT_EQ(FindFiles("*.NFO", faArchive), std::vector<std::string>{"Noc.nfo"});
}

TEST_F(DirectoryTest, CreateDirMakesOneLevel) {
    EXPECT_TRUE(CreateDir("new"));
    // CreateDir reports failure through its result; it does not throw.
    EXPECT_FALSE(CreateDir("new")) << "the name exists";
    EXPECT_FALSE(CreateDir("missing\\child")) << "the parent does not exist";
    EXPECT_TRUE(CreateDir(JoinPath(FRoot, "new\\child")));
    EXPECT_EQ(ListSubfolders(JoinPath(FRoot, "new")), std::vector<std::string>{"child"});
}

TEST_F(DirectoryTest, FailedChangesRaiseTheSystemsCodesAndStayPut) {
    MakeFile("file.txt");
    // Codes 2 and 3 have their own texts in the table. ERROR_DIRECTORY (267) has none, so it gets
    // the generic "I/O error 267".
    const std::tuple<std::string, int, const char*> Cases[] = {
        {"missing", 2, "File not found"},
        {"missing\\deeper", 3, "Invalid filename"},
        {"file.txt", ERROR_DIRECTORY, "I/O error 267"},
    };
    for (const auto& [Target, Code, Text] : Cases) {
        try {
            SetCurrentDir(Target);
            ADD_FAILURE() << Target << " was entered";
        } catch (const EInOutError& Error) {
            EXPECT_EQ(Error.ErrorCode, Code) << Target;
            EXPECT_STREQ(Error.what(), Text) << Target;
        }
        // Each failed change leaves the current directory at FRoot; the check runs whether or not
        // an exception was thrown.
        EXPECT_EQ(GetCurrentDir(), FRoot) << Target;
    }
}

TEST_F(DirectoryTest, SavedCurrentDirLeadsBackToItsFolder) {
    MakeFolder("kept");
    MakeFolder("other");
    SetCurrentDir("kept");
    // The saved folder is the one current at construction, here FRoot\kept. Restore goes back to
    // it even after a move to another drive's root.
    TSavedCurrentDir Saved;
    SetCurrentDir(JoinPath(FRoot, "other"));
    SetCurrentDir("C:\\");
    Saved.Restore();
    EXPECT_EQ(GetCurrentDir(), JoinPath(FRoot, "kept"));
}
