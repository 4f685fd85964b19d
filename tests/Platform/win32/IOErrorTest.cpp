// The system's error codes in the error table, and real failures that raise
// them.
#include "Platform/IOError.h"
#include "Platform/TReadOnlyFile.h"
#include "Platform/win32/SystemError.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(IOError, SystemCodesGetTheTablesTextsOnlyWhereTheyMeanThem) {
    const std::tuple<unsigned long, int, const char*> Cases[] = {
        {ERROR_FILE_NOT_FOUND, 2, "File not found"},
        {ERROR_PATH_NOT_FOUND, 3, "Invalid filename"},
        {ERROR_TOO_MANY_OPEN_FILES, 4, "Too many open files"},
        {ERROR_ACCESS_DENIED, 5, "File access denied"},
        {ERROR_DISK_FULL, 101, "Disk full"},
        {ERROR_HANDLE_DISK_FULL, 101, "Disk full"},
        {ERROR_WRITE_PROTECT, 19, "I/O error 19"},
        {ERROR_NOT_READY, 21, "I/O error 21"},
        // System codes whose numbers the table gives other meanings.
        {100, 100, "I/O error 100"},
        {101, 101, "I/O error 101"},
        {106, 106, "I/O error 106"},
    };
    // System code 101 yields "I/O error 101", while ERROR_DISK_FULL (112) yields 101 with "Disk
    // full". The table text follows the system code, not the number that results.
    for (const auto& [System, Code, Text] : Cases) {
        const EInOutError Error = IOErrorFromSystem(System);
        EXPECT_EQ(Error.ErrorCode, Code) << System;
        EXPECT_STREQ(Error.what(), Text) << System;
    }
    // The error uses the system code 223 itself, which has no table text.
    EXPECT_EQ(FileTooLargeError().ErrorCode, ERROR_FILE_TOO_LARGE);
    EXPECT_STREQ(FileTooLargeError().what(), "I/O error 223");
}

TEST(IOError, OpeningWhatCannotBeReadRaisesTheSystemsCode) {
    TTempDir Dir;
    const std::tuple<std::string, int> Cases[] = {
        {Dir / "missing.nfo", 2}, {Dir / "missing\\file_id.diz", 3}, {Dir.Path(), 5}, // a folder
    };
    for (const auto& [Name, Code] : Cases) {
        try {
            // Construction alone must throw; reaching the next line means the open succeeded.
            TReadOnlyFile File(Name);
            ADD_FAILURE() << Name << " was opened";
        } catch (const EInOutError& Error) {
            EXPECT_EQ(Error.ErrorCode, Code) << Name;
        }
    }
}
