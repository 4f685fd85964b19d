// Paths the system decides, and the library loader.
#include "Platform/SystemFolders.h"
#include "Platform/PathText.h"
#include "Platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(SystemFolders, TheExecutableAndItsFolder) {
    const std::string Path = ExecutablePath();
    ASSERT_GE(Path.size(), 3u);
    // The path must begin with a drive letter and ":\", that is, be an absolute drive path.
    EXPECT_EQ(Path.substr(1, 2), ":\\") << Path;
    EXPECT_EQ(FileNameOf(Path), "PlatformTests.exe");
    EXPECT_NE(GetFileAttributesA(Path.c_str()), INVALID_FILE_ATTRIBUTES);
    // ExecutableFolder joined with the file name gives back exactly the path, so the two calls
    // agree on where the folder ends.
    EXPECT_EQ(JoinPath(ExecutableFolder(), "PlatformTests.exe"), Path);
}

TEST(SystemFolders, DefaultDestinationAndSystemRoot) {
    EXPECT_EQ(DefaultDestination(), "c:\\tmp");
    EXPECT_EQ(SystemRoot(), "C:\\");
}

TEST(SharedLibrary, LoadsASystemLibraryAndNamesAMissingOne) {
    EXPECT_TRUE(LoadSharedLibrary("version.dll").Loaded);
    // A failed load is reported in the result, not thrown. MissingLibrary holds only the file
    // name, not the folder it was asked for under.
    const TLibraryLoad Missing = LoadSharedLibrary("C:\\nowhere\\plugin.dll");
    EXPECT_FALSE(Missing.Loaded);
    EXPECT_EQ(Missing.MissingLibrary, "plugin.dll");
    EXPECT_FALSE(Missing.Reason.empty());
}
