// Every page change of the window, driven by the real commands in a folder
// holding a release: each step must leave exactly the controls of its page
// shown.
#include "WindowFixture.h"

#include "tests/Faces/FakeMessageBoxes.h"
#include "tests/support/RarTool.h"

#include <functional>

namespace {

// Each test starts with a small release in the fixture's Folder and the window already open, its
// install going into Target.
class WindowPages : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Written before Open, because the creation step reads the release's files from the
        // current folder.
        WriteSmallRelease(Folder.Path());
        Open();
        // Set after Open, whose creation step leaves InstallDir at /tmp; installs then extract
        // into Target.
        InstallDir = Target.Path();
    }

    TTempDir Elsewhere; // a folder without the release
    TTempDir Target;
};

// One command on the window and the page that must be shown after it; What names the step when a
// check fails.
struct TStep {
    const char* What;
    std::function<void(TForm1&)> Do;
    TPage Page;
};

} // namespace

TEST_F(WindowPages, CommandsSwitchBetweenTheFourPages) {
    // The steps share one window, each starting from the page the previous step left.
    const TStep Steps[] = {
        {"Destination", [](TForm1& F) { F.But4Click(F.But4); }, TPage::Destination},
        {"Makedir stays",
         [](TForm1& F) {
             F.Edit1->SetText("made");
             F.But7Click(F.But7);
         },
         TPage::Destination},
        {"Ok of the destination page", [](TForm1& F) { F.but5Click(F.but5); }, TPage::Main},
        {"View noc.nfo", [](TForm1& F) { F.But2Click(F.But2); }, TPage::Viewer},
        {"Ok of the viewer", [](TForm1& F) { F.But8Click(F.But8); }, TPage::Main},
        {"View file_id.diz", [](TForm1& F) { F.But3Click(F.But3); }, TPage::Viewer},
        {"Ok of the viewer again", [](TForm1& F) { F.But8Click(F.But8); }, TPage::Main},
    };
    for (const TStep& Step : Steps) {
        Step.Do(*Form);
        // PageMismatch gives an empty string when the shown controls are exactly those of Page.
        EXPECT_EQ(Form->PageMismatch(Step.Page), std::string()) << Step.What;
    }
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(WindowPages, MissingFilesAndArchiveLeaveTheMainPage) {
    // Elsewhere holds no release files, so both viewers find nothing and stay on the main page.
    SetCurrentDir(Elsewhere.Path());
    const TStep Steps[] = {
        {"View noc.nfo without the file", [](TForm1& F) { F.But2Click(F.But2); }, TPage::Main},
        {"View file_id.diz without the file", [](TForm1& F) { F.But3Click(F.But3); }, TPage::Main},
    };
    for (const TStep& Step : Steps) {
        Step.Do(*Form);
        EXPECT_EQ(Form->PageMismatch(Step.Page), std::string()) << Step.What;
    }
    // Install looks in the start folder; without an archive there nothing changes.
    std::remove((Folder / "release.rar").c_str());
    Form->But1Click(Form->But1);
    EXPECT_EQ(Form->PageMismatch(TPage::Main), std::string());
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(WindowPages, InstallShowsTheInstallingPageUntilTheRunReturns) {
    std::string DuringRun = "no comment box seen";
    // The hook runs inside the install, so the page can be checked while the run has not yet
    // returned.
    RecordMessageBoxes([&](const TMessageBoxRequest& Request) {
        Boxes.push_back(Request);
        if (Request.Text == "Comment present")
            DuringRun = Form->PageMismatch(TPage::Installing);
    });
    Form->But1Click(Form->But1);
    // Still the initial text if no comment box came, which fails the test.
    EXPECT_EQ(DuringRun, std::string());
    EXPECT_EQ(Form->PageMismatch(TPage::Main), std::string());
    // The archive's file reached Target, so the run went through before the main page came back.
    EXPECT_EQ(ReadFile(Target / "note.txt"), "hello");
}

TEST_F(WindowPages, StopBringsTheMainCaptionsBackAtOnce) {
    bool Checked = false;
    RecordMessageBoxes([&](const TMessageBoxRequest& Request) {
        Boxes.push_back(Request);
        if (Request.Text != "Comment present")
            return;
        // Stop is pressed during the run; the main captions must be back before the run returns.
        Form->but6Click(Form->but6);
        for (TTextCaption* Caption : {Form->But1, Form->But2, Form->But3, Form->But4})
            EXPECT_TRUE(Caption->Visible()) << Caption->Name();
        EXPECT_FALSE(Form->but6->Visible());
        EXPECT_TRUE(Form->label1->Visible());
        EXPECT_TRUE(Form->ProgressBar->Visible());
        Checked = true;
    });
    Form->But1Click(Form->But1);
    // False if the comment box never came, meaning the checks inside never ran.
    EXPECT_TRUE(Checked);
    EXPECT_EQ(Form->PageMismatch(TPage::Main), std::string());
}
