/*
 * Prepares each installation test: it creates the window from inside the release folder and points
 * it at the destination. It sends every message box into Log before OnBox may answer it. It wraps
 * the archive handlers so the window's own run first, then copies label1 and the progress bar into
 * Entries when an entry begins, after each data block and when the entry ends. TearDown undoes the
 * seam and any termination before destroying the window, then restores the directory.
 */
#include "tests/Installer/InstallFixture.h"

#include "Controls/TApplication.h"
#include "Controls/TProgressBar.h"
#include "Controls/TTextCaption.h"
#include "Platform/Directory.h"
#include "tests/Faces/FakeMessageBoxes.h"
#include "tests/FakeFace/FakeFace.h"

void TInstallFixture::SetUp() {
    // The form must be created after this change of directory; TearDown puts the saved one back.
    FSavedDir = GetCurrentDir();
    SetCurrentDir(Release.Path());
    Form = std::make_unique<TForm1>();
    InstallDir = Target.Path();
    Form->Show();

    RecordMessageBoxes([this](TMessageBoxRequest& Request) {
        Log.push_back("box " + Request.Text);
        if (OnBox)
            OnBox(Request);
        // A volume asked for again and again would keep the run going
        // forever; ending the application makes the library give it up.
        if (Log.size() == 100) {
            // At the hundredth logged line the run is stopped, and ProcessMessages lets the
            // termination take effect.
            ADD_FAILURE() << "endless boxes: " << Request.Text;
            Application().Terminate();
            Application().ProcessMessages();
        }
    });

    // The fake face's values are the ones Shift has already scaled, unlike the control's own Min,
    // Max and Position.
    const TFakeProgressBar* Bar = &FakeOf<TFakeProgressBar>(*Form->ProgressBar);

    // The window's own handlers run first; the records show what they left.
    TRAR* RAR = Form->RAR;
    // Each wrapper captures the window's handler by value and calls it first, so the records show
    // its effect rather than replacing it.
    RAR->OnExtracting = [this, Bar, Handler = RAR->OnExtracting](TRAR* Sender,
                                                                 const RARHeaderData& Header) {
        Handler(Sender, Header);
        TInstallEntryView View;
        View.Caption = Form->label1->Caption();
        View.Minimum = Form->ProgressBar->Min();
        View.Maximum = Form->ProgressBar->Max();
        View.StartValue = Form->ProgressBar->Position();
        View.ShownMaximum = Bar->Max;
        View.ShownStartValue = Bar->Position;
        Entries.push_back(View);
        Log.push_back("entry " + View.Caption);
        if (AfterEntryBegins)
            AfterEntryBegins(Header);
    };
    RAR->OnProcessData = [this, Bar, Handler = RAR->OnProcessData](
                             TRAR* Sender, unsigned char* Addr, int BlockSize, int Position) {
        const int Result = Handler(Sender, Addr, BlockSize, Position);
        // Blocks that come before any entry began have no record to join.
        if (!Entries.empty()) {
            Entries.back().Values.push_back(Form->ProgressBar->Position());
            Entries.back().ShownValues.push_back(Bar->Position);
        }
        return Result;
    };
    // After a close request no box shows, so the box count cannot catch a
    // volume asked for without end; the calls are counted instead.
    RAR->OnVolumeChange = [Handler = RAR->OnVolumeChange, Asked = 0](TRAR* Sender, char* ArcName,
                                                                     int Mode) mutable {
        // Only Mode 0 calls are counted, per fixture; past 1000 the window's handler is skipped
        // and 0 is returned.
        if (Mode == 0 && ++Asked > 1000) {
            ADD_FAILURE() << "volume asked for without end: " << ArcName;
            return 0;
        }
        return Handler(Sender, ArcName, Mode);
    };
    RAR->OnExtract = [this, Bar, Handler = RAR->OnExtract](
                         TRAR* Sender, const RARHeaderData& Header, bool Result) {
        Handler(Sender, Header, Result);
        if (!Entries.empty()) {
            Entries.back().EndValue = Form->ProgressBar->Position();
            Entries.back().EndMaximum = Form->ProgressBar->Max();
            Entries.back().ShownEndValue = Bar->Position;
            Entries.back().ShownEndMaximum = Bar->Max;
            Entries.back().Result = Result;
        }
    };
}

void TInstallFixture::TearDown() {
    // Clearing the seam and the termination first keeps later boxes out of this log and lets the
    // next test's run start.
    RecordMessageBoxes({});
    Application().ClearTermination();
    Form.reset();
    SetCurrentDir(FSavedDir);
}

std::vector<std::string> TInstallFixture::Boxes() const {
    std::vector<std::string> Texts;
    for (const std::string& Line : Log)
        if (Line.rfind("box ", 0) == 0)
            Texts.push_back(Line.substr(4));
    return Texts;
}

void TInstallFixture::MoveOnto(const TControl* Caption) {
    // The point lies 3 right and 4 down from the caption's corner: a caption at Left 20, Top 50
    // gets (23, 54).
    Form->MouseMove(0, Caption->Left() + 3, Caption->Top() + 4);
}

void TInstallFixture::Click(const TControl* Caption) {
    const int X = Caption->Left() + 3, Y = Caption->Top() + 4;
    Form->MouseDown(TMouseButton::mbLeft, ssLeft, X, Y);
    Form->MouseUp(TMouseButton::mbLeft, 0, X, Y);
}
