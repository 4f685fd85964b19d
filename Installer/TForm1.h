#pragma once

#include "Controls/TForm.h"
#include "Installer/FormDesign.h"
#include "Installer/TaskbarProgress.h"
#include "RARArc/RARArc.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TImage;
class TTextCaption;
class TProgressBar;
class TDirectoryListBox;
class TDriveComboBox;
class TEdit;
class TOemTextView;

// The installer's one window: a fixed-size top-level window with the background
// picture, the text captions that serve as its commands, the input controls
// of its four pages, and the archive component RAR whose events it answers.
// It holds the rules only; the face linked into the program draws it and
// delivers its input.
//
// Handlers, where they live, and what raises them:
//
//   handler                       file                   raised by
//   FormCreate                    TForm1Viewer.cpp       the window's creation
//   Close                         TForm1.cpp             a close request
//   Color, *MouseMove             TForm1.cpp             Image1 and the command captions
//   But1Click (Install)           TForm1Install.cpp      But1
//   but6Click (Stop)              TForm1Install.cpp      but6
//   RAR* and VolumeChange         TForm1Install.cpp      the archive component RAR
//   But2Click, But3Click (View)   TForm1Viewer.cpp       But2, But3
//   But8Click (Ok, back)          TForm1Viewer.cpp       But8
//   But4Click (Destination)       TForm1Destination.cpp  But4
//   But7Click (Makedir)           TForm1Destination.cpp  But7
//   but5Click (Ok, take folder)   TForm1Destination.cpp  but5
//   Button2Click, label1Mouse*    TForm1Install.cpp      label1 (the current entry's name)
//
// Leftovers of the design, kept as designed but doing nothing useful:
// - Button2Click extracts the fixed archive "/test.rar" into "/rartest1" (only
//   when no installation runs), and label1's mouse handlers put the texts
//   "sdfdsfsdf", "DOWNDOWNDOWN" and "UPUPUPUPUPUUP" into the caption; label1
//   shows only during an installation, which then writes its next entry name.
// - RARTested and RARListFile answer events of Test and List, which the window
//   never starts; RARExtract answers OnExtract and does nothing.
class TForm1 : public TForm {
public:
    // Builds every control from the design table, binds the archive events,
    // sets Form1 and runs FormCreate (an exception from it becomes the error
    // report). The window is left hidden, on the main page.
    TForm1();
    ~TForm1() override;

    // The controls, by their designed names.
    TImage* Image1;
    TTextCaption* But1;
    TTextCaption* But2;
    TTextCaption* But3;
    TTextCaption* But4;
    TTextCaption* but5;
    TTextCaption* Header;
    TTextCaption* InsLabel;
    TTextCaption* label1;
    TTextCaption* but6;
    TTextCaption* But7;
    TTextCaption* But8;
    TProgressBar* ProgressBar;
    TDirectoryListBox* DirectoryListBox1;
    TDriveComboBox* DriveComboBox1;
    TEdit* Edit1;
    TOemTextView* Memo1;
    // The window's archive component, owned by the window.
    TRAR* RAR;

    // The names of the controls whose shown state differs from the page's
    // (comma separated); empty when the window shows exactly that page.
    std::string PageMismatch(TPage Page) const;
    // Shows and hides the controls as the page step's column of PageSteps says.
    void ShowStep(TPageStep Step);

    // Creation step: sets InstallDir to the default destination and shows it,
    // sets StartDir, then shows the title.
    void FormCreate(TObject* Sender = nullptr);

    // Highlighting: lights command caption Number white, the other seven black.
    void Color(int Number);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void But1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void But2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void But3MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void But4MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void but5MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void but6MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void But7MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void But8MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    // Commands of the captions.
    void But1Click(TObject* Sender = nullptr);
    void But2Click(TObject* Sender = nullptr);
    void But3Click(TObject* Sender = nullptr);
    void But4Click(TObject* Sender = nullptr);
    void but5Click(TObject* Sender = nullptr);
    void but6Click(TObject* Sender = nullptr);
    void But7Click(TObject* Sender = nullptr);
    void But8Click(TObject* Sender = nullptr);

    // Viewer: shows the file (a bare name in the current directory, found in
    // any letter case) in Memo1.
    void View(const std::string& FileName);

    // Archive component events.
    void RARExtracting(TRAR* Sender, const RARHeaderData& eFile);
    int RARProcessData(TRAR* Sender, unsigned char* Addr, int BlockSize, int Position);
    int VolumeChange(TRAR* Sender, char* ArcName, int Mode);
    void RARComment(TRAR* Sender, const TComment& Comment);
    void RARError(TRAR* Sender, int Error);
    void RARReqPassword(TRAR* Sender, const RARHeaderData& eFile, std::string& Password);
    void RARExtract(TRAR* Sender, const RARHeaderData& eFile, bool Result);
    void RARTested(TRAR* Sender, const RARHeaderData& eFile, bool Result);
    void RARListFile(TRAR* Sender, const RARHeaderData& ListedFile);
    // An entry installed under a name other than the one in the archive;
    // the run lists them once it ends.
    void RARRename(TRAR* Sender, const std::string& StoredName, const std::string& DiskName);

    // Handlers of the current-file caption label1.
    void Button2Click(TObject* Sender = nullptr);
    void label1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void label1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void label1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    // The window stays; the application ends when its message loop takes the
    // request, which during an installation is after the run returns.
    void Close() override;

private:
    void CreateControls();
    void BindEvents();

    // Installation run (members of Installer/TForm1Install.cpp)
    // True while But1Click's extraction runs; a second archive operation asked
    // for meanwhile is ignored.
    bool FInstalling = false;
    // The entries of the run written under other names: the name in the
    // archive and the name on disk, from the destination on.
    std::vector<std::pair<std::string, std::string>> FRenamed;
    // After a run: one box listing the entries written under other names.
    void ShowRenamed();
    // Before a run: true when the release fits on the destination's volume
    // (or its size or the free space cannot be read), or when the user
    // installs anyway from the Warning box that gives both figures. Keeps
    // the size read in FReleaseSize (0 when unknown). False when the window
    // was closed while the size was read.
    bool RoomForRelease();
    std::uint64_t FReleaseSize = 0;
    TTaskbarProgress FTaskbar{Face()};
    // During a run the messages waiting are served at the archive's events,
    // at most once a period, so the window is never left unserved for long
    // and a run of small entries does not pay for a pump per entry.
    static constexpr std::chrono::milliseconds ServePeriod{10};
    std::chrono::steady_clock::time_point FNextServe{};
    void ServeMessagesWhenDue();
    void ServeMessages();
    // While the size is read, before the run's page shows: the window paints
    // and takes a close request; clicks and keys wait for the run's page.
    void ServeAllButInputWhenDue();

    // Viewer (members of Installer/TForm1Viewer.cpp)

    // Destination page (members of Installer/TForm1Destination.cpp)
    // Shows InstallDir in InsLabel, after "Installing to ".
    void ShowInstallDir();
};

// The destination of an installation (UTF-8 path).
extern std::string InstallDir;
// The current directory when the window was created (UTF-8 path).
extern std::string StartDir;
// The program's one window; set before its creation step runs.
extern TForm1* Form1;
