#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

// The archives that tests/windows/wine_tests.sh makes with rar before the run,
// in the folder named by INSTALLPR_WINE_ARCHIVES (a Windows path), beside the
// source trees they were packed from. Tests that need them are skipped
// elsewhere with this reason.
inline std::filesystem::path WineArchives() {
    const char* Folder = std::getenv("INSTALLPR_WINE_ARCHIVES");
    return Folder ? std::filesystem::path(Folder) : std::filesystem::path();
}

#define SKIP_UNLESS_WINE_ARCHIVES()                                                                \
    if (WineArchives().empty())                                                                    \
    GTEST_SKIP() << "needs the archives made by tests/windows/wine_tests.sh"

// A path given in the program's own text (UTF-8).
inline std::filesystem::path Utf8Path(const std::string& Text) {
    return std::filesystem::path(std::u8string(Text.begin(), Text.end()));
}

// Every file and folder under Root by its relative path in UTF-8 (folders
// with a trailing "/"), with the bytes of each file; names outside ASCII are
// read through the system's wide calls.
std::map<std::string, std::string> TreeOf(const std::filesystem::path& Root);

// The bytes of a file, read by its wide path.
std::string FileBytes(const std::filesystem::path& Path);
