// Closing the window while an installation runs: the run goes on to its end,
// boxes asked for afterwards are not shown, a volume still missing is given
// up, and the main loop ends when Install returns.
#include "WindowFixture.h"

#include "tests/Faces/FakeMessageBoxes.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

const std::string Password = "JGSLAX_TQEZCGJO_HAUB_AGT_nSJSSX.LCCTSZCV";

// The window opened in the release folder (the fixture's Folder), installing
// into Target; the texts of the boxes it showed, and a hook after each box
// and after the window began each entry.
class CloseDuringInstall : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Open();
        InstallDir = Target.Path();
        RecordMessageBoxes([this](const TMessageBoxRequest& Request) {
            Boxes.push_back(Request);
            if (OnBox)
                OnBox();
            // A volume asked for again and again would keep the run going
            // forever; the close request makes the window give it up.
            if (Boxes.size() == 100) {
                ADD_FAILURE() << "endless boxes: " << Request.Text;
                Application().Terminate();
                Application().ProcessMessages();
            }
        });
        TRAR* RAR = Form->RAR;
        RAR->OnExtracting = [this, Handler = RAR->OnExtracting](TRAR* Sender,
                                                                const RARHeaderData& Header) {
            Handler(Sender, Header);
            ++EntriesBegun;
            if (AfterEntryBegins)
                AfterEntryBegins();
        };
        // After a close request no box shows, so the box count cannot catch a
        // volume asked for without end; the calls are counted instead.
        RAR->OnVolumeChange = [Handler = RAR->OnVolumeChange,
                               Asked = 0](TRAR* Sender, char* ArcName, int Mode) mutable {
            if (Mode == 0 && ++Asked > 1000) {
                ADD_FAILURE() << "volume asked for without end: " << ArcName;
                return 0;
            }
            return Handler(Sender, ArcName, Mode);
        };
    }

    // Clicks Install from inside the program's main loop and runs that loop
    // as the program does; true when the loop ended by itself.
    bool RunMainLoopWithInstallClick() {
        FakeApplication().Post([this] { ClickAt(On(Form->But1)); });
        return RunMainLoop();
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> Texts;
        for (const TMessageBoxRequest& Request : Boxes)
            Texts.push_back(Request.Text);
        return Texts;
    }

    TTempDir Source;
    TTempDir Target;
    int EntriesBegun = 0;
    std::function<void()> OnBox;
    std::function<void()> AfterEntryBegins;
};

TEST_F(CloseDuringInstall, RunFinishesWithoutFurtherBoxesThenTheProgramEnds) {
    WriteFile(Source / "comment.txt", "c");
    MakeTree(Source.Path(), {{"1.txt", "one"}, {"2.txt", "two"}, {"keys/serial.txt", "key"}});
    RunRar(Source.Path(), "a -qo- -zcomment.txt '" + Folder / "release.rar" + "' 1.txt 2.txt");
    RunRar(Source.Path(),
           "a -qo- -p" + Password + " '" + Folder / "release.rar" + "' keys/serial.txt");
    fs::remove(Source / "comment.txt");
    bool RunningWhenClosed = false;
    AfterEntryBegins = [&] {
        if (EntriesBegun == 1) {
            RunningWhenClosed = Form->PageMismatch(TPage::Installing).empty();
            Form->CloseRequest();
        }
    };

    EXPECT_TRUE(RunMainLoopWithInstallClick());

    EXPECT_TRUE(RunningWhenClosed);
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(EntriesBegun, 3);
    // The password box for the last entry came after the close.
    EXPECT_THAT(BoxTexts(), ElementsAre("Comment present"));
    EXPECT_EQ(CompareTrees(Source.Path(), Target.Path()), "");
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
}

// The size is read before the run's page shows, serving the window but its
// input; a close request taken then ends the program before anything is
// written.
TEST_F(CloseDuringInstall, CloseTakenWhileTheSizeIsReadWritesNothing) {
    MakeTree(Source.Path(), {{"1.txt", "one"}, {"2.txt", "two"}});
    RunRar(Source.Path(), "a -qo- '" + Folder / "release.rar" + "' 1.txt 2.txt");
    // The close request is queued when Install is clicked; the first header
    // read serves it.
    FakeApplication().Post([] { Application().Terminate(); });
    const int Inputless = FakeApplication().InputlessCalls;

    EXPECT_TRUE(RunMainLoopWithInstallClick());

    EXPECT_GT(FakeApplication().InputlessCalls, Inputless);
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(EntriesBegun, 0);
    EXPECT_TRUE(fs::is_empty(Target.Path()));
    EXPECT_THAT(BoxTexts(), testing::IsEmpty());
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
}

TEST_F(CloseDuringInstall, MissingVolumeIsGivenUpAfterTheClose) {
    MakeTree(Source.Path(), {{"big.bin", SampleBytes(150000, 3)}});
    RunRar(Source.Path(), "a -qo- -m0 -v50k '" + Folder / "set.rar" + "' big.bin");
    fs::remove(Folder / "set.part2.rar");
    OnBox = [&] {
        // The user closes the window while the box asks for the volume; the
        // box's own loop takes the request.
        Form->CloseRequest();
        Application().ProcessMessages();
    };

    EXPECT_TRUE(RunMainLoopWithInstallClick());

    EXPECT_THAT(BoxTexts(), ElementsAre("Insert disk with " + Folder / "set.part2.rar"));
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
}

} // namespace
