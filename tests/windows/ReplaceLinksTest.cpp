// Links planted in a destination are never followed by our Windows build of
// the UnRAR library: nothing outside the destination changes. Wine cannot make
// Windows links (CreateSymbolicLink reports success and makes nothing, and
// junctions are refused), so wine_tests.sh plants Unix symbolic links in
// C:\planted that lead to C:\outside; Wine shows one to a folder as a
// reparse point and one to a file as a plain file, and deletes the target
// when asked to delete either. Both must be refused, not written through.
#include "TEventRecorder.h"
#include "WineArchives.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

using testing::Contains;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

namespace {

std::filesystem::path Planted() {
    return WineArchives().parent_path() / "planted";
}

std::filesystem::path Outside() {
    return WineArchives().parent_path() / "outside";
}

DWORD Attributes(const std::filesystem::path& Path) {
    return GetFileAttributesW(Path.wstring().c_str());
}

class ReplaceLinks : public TRecordedRAR {
protected:
    void SetUp() override {
        SKIP_UNLESS_WINE_ARCHIVES();
        FOutsideBefore = TreeOf(Outside());
        ASSERT_FALSE(FOutsideBefore.empty());
        FDirAttributes = Attributes(Outside() / "dir");
        RAR.SetArchiveName((WineArchives() / "links.rar").string());
        RAR.SetTargetDir(Planted().string());
    }

    std::map<std::string, std::string> FOutsideBefore;
    DWORD FDirAttributes = 0;
};

} // namespace

TEST_F(ReplaceLinks, NothingOutsideTheDestinationChanges) {
    // The planted links are what the system shows them as.
    ASSERT_NE(Attributes(Planted() / "dir") & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    ASSERT_EQ(FileBytes(Planted() / "file.txt"), FileBytes(Outside() / "file.txt"));

    EXPECT_FALSE(RAR.Extract());

    EXPECT_EQ(TreeOf(Outside()), FOutsideBefore);
    EXPECT_EQ(Attributes(Outside() / "dir"), FDirAttributes);
    EXPECT_NE(Attributes(Outside() / "deep"), INVALID_FILE_ATTRIBUTES);
    // Each entry at or below a link is refused with a create error.
    const std::vector<std::string> Refused = {"extract file.txt failed", "extract dir failed",
                                              "extract dir\\inner.txt failed",
                                              "extract deep\\sub\\x.txt failed"};
    for (const std::string& Line : Refused)
        EXPECT_THAT(Log, Contains(Line));
    EXPECT_THAT(Matching("error"), Contains("error " + std::to_string(ERAR_ECREATE)));
}

TEST_F(ReplaceLinks, PlainEntriesBesideTheLinksAreWritten) {
    RAR.Extract();
    // An existing file of its own is overwritten, a new one made, as always.
    EXPECT_EQ(FileBytes(Planted() / "plain.txt"), "plain from the archive\n");
    EXPECT_EQ(FileBytes(Planted() / "new.txt"), "new from the archive\n");
    EXPECT_THAT(Log, Contains("extract plain.txt ok"));
}
