// Entries whose names Windows cannot hold as stored, and entry paths at and
// past the library's path buffers (2,047 characters), extracted under Wine
// into a folder of C:. Nothing outside that folder changes, and every
// entry's result says what is on disk: a path that would be cut is refused,
// a long path installs again over itself, and an entry written under a
// corrected name is installed and reported with both names.
#include "TEventRecorder.h"
#include "WineArchives.h"
#include "tests/support/Rar5Writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <tuple>

using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// Paths with their sizes and last write times (low and high halves).
using TSnapshot = std::map<std::wstring, std::tuple<DWORD, DWORD, DWORD, DWORD>>;

// Every file and folder under Folder outside Skip, from the directory
// entries (a stat of every file of C: under Wine takes minutes).
void Snapshot(const std::wstring& Folder, const std::wstring& Skip, TSnapshot& Into) {
    WIN32_FIND_DATAW Found;
    HANDLE Find = FindFirstFileExW((Folder + L"\\*").c_str(), FindExInfoBasic, &Found,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (Find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring Name = Found.cFileName;
        if (Name == L"." || Name == L"..")
            continue;
        const std::wstring Path = Folder + L"\\" + Name;
        if (CompareStringOrdinal(Path.c_str(), -1, Skip.c_str(), -1, TRUE) == CSTR_EQUAL)
            continue;
        Into[Path] = {Found.nFileSizeLow, Found.nFileSizeHigh, Found.ftLastWriteTime.dwLowDateTime,
                      Found.ftLastWriteTime.dwHighDateTime};
        if ((Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(Found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            Snapshot(Path, Skip, Into);
    } while (FindNextFileW(Find, &Found));
    FindClose(Find);
}

// Drive C: but for Skip.
TSnapshot DriveC(const fs::path& Skip) {
    TSnapshot Entries;
    Snapshot(L"C:", fs::path(Skip).make_preferred().lexically_normal().wstring(), Entries);
    return Entries;
}

// The bytes of a file at a path of any length (the long path form).
std::string BytesAtLongPath(const fs::path& Path) {
    const std::wstring Long = L"\\\\?\\" + fs::path(Path).make_preferred().wstring();
    HANDLE File = CreateFileW(Long.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        return "(missing)";
    std::string Bytes(4096, '\0');
    DWORD Read = 0;
    ReadFile(File, Bytes.data(), DWORD(Bytes.size()), &Read, nullptr);
    CloseHandle(File);
    Bytes.resize(Read);
    return Bytes;
}

// Folders of 200 characters, and one shorter, before Leaf, so that the
// destination Target, a backslash and the name are Total characters long.
std::string NameOfPathLength(const fs::path& Target, size_t Total, const std::string& Leaf) {
    size_t Left = Total - Target.wstring().size() - 1 - Leaf.size();
    std::string Name;
    while (Left > 0) {
        const size_t Folder = std::min<size_t>(Left - 1, 200);
        Name += std::string(Folder, 'd') + "/";
        Left -= Folder + 1;
    }
    return Name + Leaf;
}

class WindowsNames : public TRecordedRAR {
protected:
    void SetUp() override {
        // Only in the prefix wine_tests.sh prepares, whose drive C: is small.
        SKIP_UNLESS_WINE_ARCHIVES();
        FDriveBefore = DriveC(Utf8Path(Dir.Path()));
        ASSERT_TRUE(FDriveBefore.contains(L"C:\\windows\\system32")) << "no snapshot of C:";
    }
    void TearDown() override {
        if (!IsSkipped()) {
            EXPECT_TRUE(DriveC(Utf8Path(Dir.Path())) == FDriveBefore)
                << "something outside the destination changed";
        }
    }

    void Pack(const std::vector<TRar5Entry>& Entries) {
        const std::string Archive = Dir / "names.rar";
        std::ofstream(Utf8Path(Archive), std::ios::binary) << Rar5StoredArchive(Entries);
        RAR.SetArchiveName(Archive);
    }
    fs::path Out() const { return Utf8Path(Dir / "out"); }

    TSnapshot FDriveBefore;
};

} // namespace

TEST_F(WindowsNames, APathTheLibraryWouldCutIsRefusedAndNothingIsWritten) {
    // A text file in the listing must not land as the program its cut name
    // would make of it; nor may a longer path be written under its first
    // 2,047 characters.
    const std::string Payload =
        NameOfPathLength(Out(), 2047, "payload.exe") + std::string(100, 'x') + ".txt";
    const std::string Longer = NameOfPathLength(Out(), 2108, "longer.txt");
    Pack({{Payload, "text, not a program"}, {Longer, "cut in the middle"}, {"kept.txt", "kept"}});

    EXPECT_FALSE(RAR.Extract());

    EXPECT_EQ(Matching("error"), std::vector<std::string>(2, "error 16"));
    // As the component gives names here: backslashes, 259 bytes at most.
    auto Listed = [](std::string Name) {
        std::replace(Name.begin(), Name.end(), '/', '\\');
        return Name.substr(0, 259);
    };
    EXPECT_EQ(
        Matching("extract "),
        (std::vector<std::string>{"extract " + Listed(Payload) + " failed",
                                  "extract " + Listed(Longer) + " failed", "extract kept.txt ok"}));
    EXPECT_EQ(TreeOf(Out()), (std::map<std::string, std::string>{{"kept.txt", "kept"}}));
}

TEST_F(WindowsNames, LongPathsInstallAgainOverThemselves) {
    // 300 characters is past what Wine gives as a file's final path; 1,017
    // and 1,100 around and past the 1,024 characters of its long-name buffer.
    for (size_t Length : {300u, 1017u, 1100u}) {
        SCOPED_TRACE("path of " + std::to_string(Length) + " characters");
        const std::string TargetText = Dir / ("out" + std::to_string(Length));
        const fs::path Target = Utf8Path(TargetText);
        RAR.SetTargetDir(TargetText);
        const std::string Name = NameOfPathLength(Target, Length, "long.txt");
        Pack({{Name, "long " + std::to_string(Length)}});
        for (int Run = 1; Run <= 2; ++Run) {
            SCOPED_TRACE("run " + std::to_string(Run));
            Log.clear();
            EXPECT_TRUE(RAR.Extract());
            EXPECT_THAT(Matching("error"), IsEmpty());
            EXPECT_EQ(BytesAtLongPath(Target / Utf8Path(Name)), "long " + std::to_string(Length));
        }
    }
}

TEST_F(WindowsNames, EntriesWrittenUnderCorrectedNamesAreInstalledAndReported) {
    struct TRow {
        std::string Stored;
        // As written, from the destination on; the stored name as reported.
        std::string Disk;
        std::string Reported;
    };
    const std::vector<TRow> Rows = {
        {"colon a:b.txt", "colon a_b.txt", "colon a:b.txt"},
        {"question?.txt", "question_.txt", "question?.txt"},
        {"star*.txt", "star_.txt", "star*.txt"},
        {"quote\".txt", "quote_.txt", "quote\".txt"},
        {"angles<>.txt", "angles__.txt", "angles<>.txt"},
        {"pipe|.txt", "pipe_.txt", "pipe|.txt"},
        {"control\x01.txt", "control_.txt", "control\x01.txt"},
        {"trailing dot.", "trailing dot", "trailing dot."},
        {"trailing space ", "trailing space", "trailing space "},
        {"folder./inner.txt", "folder\\inner.txt", "folder.\\inner.txt"},
        {"con", "_con", "con"},
        {"aux.txt", "_aux.txt", "aux.txt"},
        {"COM\xC2\xB9.txt", "_COM\xC2\xB9.txt", "COM\xC2\xB9.txt"},
        {"lpt\xC2\xB3", "_lpt\xC2\xB3", "lpt\xC2\xB3"},
        // Not UTF-8: the library reads the name up to the bad byte.
        {"bad\xFF.txt", "bad", "bad\xEF\xBF\xBD.txt"},
    };
    std::vector<TRar5Entry> Entries;
    std::vector<std::string> Renames;
    std::map<std::string, std::string> Expected;
    for (const TRow& Row : Rows) {
        Entries.push_back({Row.Stored, "data of " + Row.Disk});
        Renames.push_back("rename " + Row.Reported + " -> " + Row.Disk);
        std::string Relative = Row.Disk;
        std::replace(Relative.begin(), Relative.end(), '\\', '/');
        Expected[Relative] = "data of " + Row.Disk;
    }
    Expected["folder/"] = "";
    Entries.push_back({"plain.txt", "plain"});
    Expected["plain.txt"] = "plain";
    Pack(Entries);

    EXPECT_TRUE(RAR.Extract());

    EXPECT_THAT(Matching("error"), IsEmpty());
    EXPECT_THAT(Matching("extract "), testing::Each(testing::EndsWith(" ok")));
    EXPECT_THAT(Matching("rename"), ElementsAreArray(Renames));
    EXPECT_EQ(TreeOf(Out()), Expected);
}
