// A release that does not fit on the destination's volume is found out
// before anything is written: a Warning box with both figures, OK to install
// anyway, Cancel to write nothing. The volume is a real small file system
// (a 1 MiB tmpfs, which only root may mount).
#include "tests/Installer/InstallFixture.h"

#include "Platform/Directory.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class FreeSpace : public TInstallFixture {
protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting the small volume needs root";
        ASSERT_EQ(mount("tmpfs", Target.Path().c_str(), "tmpfs", 0, "size=1m"), 0);
        Mounted = true;
        TInstallFixture::SetUp();
    }
    void TearDown() override {
        if (!Mounted)
            return;
        TInstallFixture::TearDown();
        umount(Target.Path().c_str());
    }
    // A release of Megabytes files of 1 MiB each that rar cannot shrink.
    void PackRelease(int Megabytes) {
        std::vector<TTreeFile> Files;
        for (int I = 0; I < Megabytes; ++I)
            Files.push_back({"part" + std::to_string(I) + ".bin", NoiseBytes(1 << 20, I + 1)});
        MakeTree(Source.Path(), Files);
        RunRar(Source.Path(), "a -m0 '" + Release / "release.rar" + "' .");
    }
    std::vector<std::string> Written() const {
        std::vector<std::string> Names;
        for (const auto& Entry : fs::directory_iterator(Target.Path()))
            Names.push_back(Entry.path().filename().string());
        return Names;
    }

    bool Mounted = false;
};

} // namespace

TEST_F(FreeSpace, CancelWritesNothingAndStaysOnTheMainPage) {
    PackRelease(3);
    const std::string Volume = Target.Path() + "/";
    OnBox = [](TMessageBoxRequest& Request) { Request.Cancelled = true; };

    Form->But1Click();

    EXPECT_THAT(Boxes(), ElementsAre("Not enough free space on " + Volume +
                                     ": the release needs 3 MB, 1 MB are free."));
    EXPECT_THAT(Written(), IsEmpty());
    EXPECT_THAT(Entries, IsEmpty());
    EXPECT_TRUE(Form->PageMismatch(TPage::Main).empty()) << Form->PageMismatch(TPage::Main);
    // The next Install asks again.
    Form->But1Click();
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(FreeSpace, OkInstallsWhatFits) {
    PackRelease(3);
    Form->But1Click();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_THAT(Boxes()[0], testing::StartsWith("Not enough free space on "));
    // The run went ahead: entries began and the disk filled.
    EXPECT_FALSE(Entries.empty());
    EXPECT_FALSE(Written().empty());
}

TEST_F(FreeSpace, NoBoxWhereTheReleaseFits) {
    MakeTree(Source.Path(), {{"small.txt", "fits"}});
    RunRar(Source.Path(), "a '" + Release / "release.rar" + "' small.txt");
    Form->But1Click();
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(ReadFile(Target / "small.txt"), "fits");
}
