// The release's progress on the taskbar button: the share of its bytes, by
// thousandths, paused while a volume is asked for, failed after an error,
// gone at the end.
#include "tests/Installer/InstallFixture.h"

#include "tests/FakeFace/FakeFace.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;

namespace {

class Taskbar : public TInstallFixture {
protected:
    const std::vector<std::string>& Calls() const { return FakeFormOf(*Form).Taskbar; }
    void Pack(const std::string& Switches) {
        MakeTree(Source.Path(), {{"big.bin", SampleBytes(300000, 2)},
                                 {"small.txt", "small"},
                                 {"more.bin", SampleBytes(100000, 3)}});
        RunRar(Source.Path(),
               "a " + Switches + " '" + Release / "set.rar" + "' big.bin small.txt more.bin");
    }
};

} // namespace

TEST_F(Taskbar, ShareOfTheReleaseRisesToTheWholeAndIsClearedAtTheEnd) {
    Pack("-m0");
    Form->But1Click();

    const std::vector<std::string>& Shown = Calls();
    ASSERT_GE(Shown.size(), 3u);
    EXPECT_EQ(Shown.front(), "Normal 0/400005");
    EXPECT_EQ(Shown[Shown.size() - 2], "Normal 400005/400005");
    EXPECT_EQ(Shown.back(), "None");
    // Every share is new and larger than the one before: no call per block.
    long Before = -1;
    for (size_t I = 0; I + 1 < Shown.size(); ++I) {
        const long Done = std::stol(Shown[I].substr(7));
        EXPECT_GT(Done, Before) << Shown[I];
        Before = Done;
    }
    EXPECT_LE(Shown.size(), 1002u);
}

TEST_F(Taskbar, PausedWhileAVolumeIsAskedForAndFailedAfterAnError) {
    Pack("-m0 -v100k");
    const std::string Volume = Release / "set.part3.rar";
    fs::rename(Volume, Source / "away.rar");
    OnBox = [&](TMessageBoxRequest& Request) {
        if (Request.Text.starts_with("Insert disk with "))
            fs::rename(Source / "away.rar", Volume);
    };
    Form->But1Click();

    // The size could not be read without the volume: the state shows, no share.
    EXPECT_THAT(Calls(), ElementsAre("Normal 0/0", "Paused 0/0", "Normal 0/0", "None"));

    // A run that fails ends in the error state until the end.
    FakeFormOf(*Form).Taskbar.clear();
    fs::remove(Release / "set.part2.rar");
    OnBox = [](TMessageBoxRequest& Request) { Request.Cancelled = Request.CanCancel; };
    Form->But1Click();
    EXPECT_THAT(Calls(), Contains("Error 0/0"));
    EXPECT_EQ(Calls().back(), "None");
}
