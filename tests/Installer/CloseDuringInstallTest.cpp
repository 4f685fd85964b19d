// Closing the window while an installation runs: the run goes on to its end,
// boxes asked for afterwards are not shown, a volume still missing is given
// up, and the main loop ends when Install returns.
#include "tests/Installer/InstallFixture.h"

#include "Installer/TApplication.h"
#include "Installer/TTextCaption.h"
#include "tests/support/RarTool.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

const std::string Password = "JGSLAX_TQEZCGJO_HAUB_AGT_nSJSSX.LCCTSZCV";

class CloseDuringInstall : public TInstallFixture {
protected:
    // Clicks Install from inside the program's main loop and runs that loop
    // as the program does; true when the loop ended by itself.
    bool RunMainLoopWithInstallClick() {
        bool Ended = true;
        QTimer::singleShot(0, Form.get(),
                           [this] { QTest::mouseClick(Form->But1, Qt::LeftButton); });
        // Only a guard against hanging the suite: a loop that does not end is
        // a failure, however long one waits.
        QTimer Guard;
        Guard.setSingleShot(true);
        QObject::connect(&Guard, &QTimer::timeout, [&] {
            Ended = false;
            TApplication::Instance()->Terminate();
        });
        Guard.start(60000);
        TApplication::Instance()->Run();
        return Ended;
    }
};

TEST_F(CloseDuringInstall, RunFinishesWithoutFurtherBoxesThenTheProgramEnds) {
    WriteFile(Source / "comment.txt", "c");
    MakeTree(Source.Path(), {{"1.txt", "one"}, {"2.txt", "two"}, {"keys/serial.txt", "key"}});
    RunRar(Source.Path(), "a -qo- -zcomment.txt '" + Release / "release.rar" + "' 1.txt 2.txt");
    RunRar(Source.Path(),
           "a -qo- -p" + Password + " '" + Release / "release.rar" + "' keys/serial.txt");
    fs::remove(Source / "comment.txt");
    AfterEntryBegins = [&](const RARHeaderData&) {
        if (Entries.size() == 1)
            Form->close();
    };

    EXPECT_TRUE(RunMainLoopWithInstallClick());

    EXPECT_TRUE(TApplication::Instance()->Terminated());
    // The password box for the last entry came after the close.
    EXPECT_THAT(Boxes(), ElementsAre("Comment present"));
    EXPECT_EQ(CompareTrees(Source.Path(), Target.Path()), "");
    EXPECT_TRUE(Form->PageMismatch(TPage::Main).isEmpty());
}

TEST_F(CloseDuringInstall, MissingVolumeIsGivenUpAfterTheClose) {
    MakeTree(Source.Path(), {{"big.bin", SampleBytes(150000, 3)}});
    RunRar(Source.Path(), "a -qo- -m0 -v50k '" + Release / "set.rar" + "' big.bin");
    fs::remove(Release / "set.part2.rar");
    OnBox = [&](const TMessageBoxRequest&) {
        // The user closes the window while the box asks for the volume; the
        // box's own loop takes the request.
        Form->close();
        QCoreApplication::processEvents();
    };

    EXPECT_TRUE(RunMainLoopWithInstallClick());

    EXPECT_THAT(Boxes(), ElementsAre("Insert disk with " + Release / "set.part2.rar"));
    EXPECT_TRUE(Form->PageMismatch(TPage::Main).isEmpty());
}

} // namespace
