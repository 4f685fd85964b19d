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

// The archive's folder and the destination are named in characters the ANSI
// code page lacks; a missing volume is put in place when the handler is
// asked for it, as a user inserts a disk.
TEST_F(RealArchives, PathsOutsideTheAnsiCodePageReachTheLibraryWhole) {
    const std::string Folder = Dir / "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC";
    const std::string Target = Folder + "/\xCE\xB1\xCE\xB2 out";
    namespace fs = std::filesystem;
    fs::create_directories(Utf8Path(Folder));
    fs::copy_file(WineArchives() / "plain.rar", Utf8Path(Folder + "/plain.rar"));
    fs::copy_file(WineArchives() / "set.part01.rar", Utf8Path(Folder + "/set.part01.rar"));

    RAR.SetArchiveName(Folder + "/plain.rar");
    RAR.SetTargetDir(Target);
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("error"), IsEmpty());
    EXPECT_EQ(TreeOf(Utf8Path(Target)), Source());
    // Entry names reach the handlers in the program's text too.
    EXPECT_THAT(Matching("extracting"), Contains("extracting \xC3\x9Cn\xC3\xAF"
                                                 "c\xC3\xB8"
                                                 "d\xC3\xA9\\\xE6\x97\xA5\xE6\x9C\xAC.txt"));

    fs::remove_all(Utf8Path(Target));
    std::vector<std::string> Asked;
    RAR.OnVolumeChange = [&](TRAR*, char* ArcName, int Mode) {
        if (Mode == RAR_VOL_ASK) {
            Asked.push_back(ArcName);
            const fs::path Missing = Utf8Path(ArcName).filename();
            if (Asked.size() > 3 || !fs::exists(WineArchives() / Missing))
                return 0;
            fs::copy_file(WineArchives() / Missing, Utf8Path(ArcName));
        }
        return 1;
    };
    RAR.SetArchiveName(Folder + "/set.part01.rar");
    Events.Passwords = {"secret"};
    EXPECT_TRUE(RAR.Extract());
    EXPECT_THAT(Matching("error"), IsEmpty());
    // The volume asked for was named in the folder it belongs in.
    ASSERT_FALSE(Asked.empty());
    EXPECT_TRUE(fs::exists(Utf8Path(Folder + "/set.part02.rar")));
    EXPECT_EQ(TreeOf(Utf8Path(Target)), Source());
}
