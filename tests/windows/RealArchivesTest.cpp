// The component over the Windows build of the UnRAR library, on archives that
// rar made before the run: trees compared byte for byte with their source.
#include "TEventRecorder.h"
#include "WineArchives.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::Contains;
using testing::IsEmpty;

namespace {

class RealArchives : public TRecordedRAR {
protected:
    void SetUp() override { SKIP_UNLESS_WINE_ARCHIVES(); }

    std::string Archive(const std::string& Name) const { return (WineArchives() / Name).string(); }
    std::map<std::string, std::string> Source() const { return TreeOf(WineArchives() / "src"); }
    std::map<std::string, std::string> Out() const { return TreeOf(Dir / "out"); }
};

} // namespace

TEST_F(RealArchives, ExtractsNamesOutsideAsciiAndEmptyFolders) {
    RAR.SetArchiveName(Archive("plain.rar"));
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("error"), IsEmpty());
    const auto Tree = Out();
    EXPECT_EQ(Tree, Source());
    EXPECT_THAT(Tree, Contains(testing::Key("\xC3\x9Cn\xC3\xAF"
                                            "c\xC3\xB8"
                                            "d\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC.txt")));
    EXPECT_THAT(Tree, Contains(testing::Key("docs/empty folder/")));
}

TEST_F(RealArchives, ExtractingAgainOverwritesTheFilesInPlace) {
    RAR.SetArchiveName(Archive("plain.rar"));
    ASSERT_TRUE(RAR.Extract());
    WriteFile(Dir / "out/readme.txt", "changed since");
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("error"), IsEmpty());
    EXPECT_EQ(Out(), Source());
}

TEST_F(RealArchives, EncryptedVolumesWithACommentInstallWithThePassword) {
    RAR.SetArchiveName(Archive("set.part01.rar"));
    Events.Passwords = {"secret"};
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("error"), IsEmpty());
    EXPECT_THAT(Matching("comment"), testing::ElementsAre(testing::HasSubstr("Release comment")));
    EXPECT_GE(Matching("volume").size(), 2u);
    EXPECT_EQ(Out(), Source());
}

TEST_F(RealArchives, AWrongPasswordIsReportedAsSuch) {
    RAR.SetArchiveName(Archive("set.part01.rar"));
    Events.Passwords = {"not it"};
    EXPECT_FALSE(RAR.Extract());
    EXPECT_THAT(Matching("error"), Contains("error " + std::to_string(ERAR_BAD_PASSWORD)));
    EXPECT_EQ(TRAR::GetErrorText(ERAR_BAD_PASSWORD), "Wrong password");
}
