// The line reader on the Windows file calls.
#include "Platform/TTextFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(TextFile, ReadsLinesUpToCtrlZ) {
    TTempDir Dir;
    WriteFile(Dir / "noc.nfo", std::string("\xDB\xDB title\r\n\r\nlast\r\x1A"
                                           "after",
                                           21));
    const std::vector<std::string> Expected = {"\xDB\xDB title", "", "last"};
    EXPECT_EQ(ReadTextLines(Dir / "noc.nfo"), Expected);
}

TEST(TextFile, ReadsAFileThatAnotherProgramHoldsOpenForWriting) {
    TTempDir Dir;
    WriteFile(Dir / "file_id.diz", "Release\r\n");
    // As a packer or a download still holding it, sharing it for reading only.
    HANDLE Writer = CreateFileA((Dir / "file_id.diz").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(Writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadTextLines(Dir / "file_id.diz"), std::vector<std::string>{"Release"});
    CloseHandle(Writer);
}
