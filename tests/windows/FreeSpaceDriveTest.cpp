// A release that does not fit on the destination's drive, under Wine: the
// drive S: is a 1 MiB tmpfs that wine_tests.sh mounts (as root) and names in
// INSTALLPR_WINE_SMALL_DRIVE; the release is its archive of 3 MiB of noise
// that rar cannot shrink (INSTALLPR_WINE_ARCHIVES\noise.rar).
#include "tests/Installer/InstallFixture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class FreeSpaceOnADrive : public TInstallFixture {
protected:
    void SetUp() override {
        const char* Drive = std::getenv("INSTALLPR_WINE_SMALL_DRIVE");
        const char* Archives = std::getenv("INSTALLPR_WINE_ARCHIVES");
        if (!Drive || !Archives)
            GTEST_SKIP() << "needs the small drive that wine_tests.sh mounts as root";
        fs::copy_file(fs::path(Archives) / "noise.rar", fs::path(Release.Path()) / "noise.rar");
        TInstallFixture::SetUp();
        Destination = fs::path(Drive) / "release";
        fs::remove_all(Destination);
        fs::create_directory(Destination);
        InstallDir = Destination.string();
    }
    void TearDown() override {
        if (Destination.empty())
            return;
        TInstallFixture::TearDown();
        fs::remove_all(Destination);
    }
    std::vector<std::string> Written() const {
        std::vector<std::string> Names;
        for (const auto& Entry : fs::directory_iterator(Destination))
            Names.push_back(Entry.path().filename().string());
        return Names;
    }

    fs::path Destination;
};

} // namespace

TEST_F(FreeSpaceOnADrive, CancelWritesNothingAndNamesTheDrive) {
    OnBox = [](TMessageBoxRequest& Request) { Request.Cancelled = true; };
    Form->But1Click();
    EXPECT_THAT(Boxes(), ElementsAre("Not enough free space on s:\\: the release needs 3 MB, "
                                     "1 MB are free."));
    EXPECT_THAT(Written(), IsEmpty());
    EXPECT_THAT(Entries, IsEmpty());
}

TEST_F(FreeSpaceOnADrive, OkInstallsWhatFits) {
    Form->But1Click();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_THAT(Boxes()[0], testing::StartsWith("Not enough free space on s:\\"));
    EXPECT_FALSE(Entries.empty());
    EXPECT_FALSE(Written().empty());
}
