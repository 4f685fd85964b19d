#include "tests/Installer/InstallFixture.h"

#include "Installer/TApplication.h"
#include "Installer/TProgressBar.h"
#include "Installer/TTextCaption.h"
#include "Platform/Directory.h"

#include <QCoreApplication>

void TInstallFixture::SetUp() {
    FSavedDir = GetCurrentDir();
    SetCurrentDir(Release.Path());
    Form = std::make_unique<TForm1>();
    InstallDir = Target.Path();
    Form->show();

    SetMessageBoxHook([this](TMessageBoxRequest& Request) {
        Log.push_back("box " + Request.Text.toStdString());
        if (OnBox)
            OnBox(Request);
        // A volume asked for again and again would keep the run going
        // forever; closing the window makes the library give it up.
        if (Log.size() == 100) {
            ADD_FAILURE() << "endless boxes: " << Request.Text.toStdString();
            TApplication::Instance()->Terminate();
            QCoreApplication::processEvents();
        }
    });

    // The window's own handlers run first; the records show what they left.
    TRAR* RAR = Form->RAR;
    RAR->OnExtracting = [this, Handler = RAR->OnExtracting](TRAR* Sender,
                                                            const RARHeaderData& Header) {
        Handler(Sender, Header);
        TInstallEntryView View;
        View.Caption = Form->label1->Caption().toStdString();
        View.Minimum = Form->ProgressBar->minimum();
        View.Maximum = Form->ProgressBar->maximum();
        View.StartValue = Form->ProgressBar->value();
        Entries.push_back(View);
        Log.push_back("entry " + View.Caption);
        if (AfterEntryBegins)
            AfterEntryBegins(Header);
    };
    RAR->OnProcessData = [this, Handler = RAR->OnProcessData](TRAR* Sender, unsigned char* Addr,
                                                              int BlockSize, int Position) {
        const int Result = Handler(Sender, Addr, BlockSize, Position);
        if (!Entries.empty())
            Entries.back().Values.push_back(Form->ProgressBar->value());
        return Result;
    };
    // After a close request no box shows, so the box count cannot catch a
    // volume asked for without end; the calls are counted instead.
    RAR->OnVolumeChange = [Handler = RAR->OnVolumeChange, Asked = 0](TRAR* Sender, char* ArcName,
                                                                     int Mode) mutable {
        if (Mode == 0 && ++Asked > 1000) {
            ADD_FAILURE() << "volume asked for without end: " << ArcName;
            return 0;
        }
        return Handler(Sender, ArcName, Mode);
    };
    RAR->OnExtract = [this, Handler = RAR->OnExtract](TRAR* Sender, const RARHeaderData& Header,
                                                      bool Result) {
        Handler(Sender, Header, Result);
        if (!Entries.empty()) {
            Entries.back().EndValue = Form->ProgressBar->value();
            Entries.back().EndMaximum = Form->ProgressBar->maximum();
            Entries.back().Result = Result;
        }
    };
}

void TInstallFixture::TearDown() {
    SetMessageBoxHook({});
    TApplication::Instance()->ClearTermination();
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
