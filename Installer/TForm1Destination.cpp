#include "Controls/FileNameText.h"
#include "Controls/TDirectoryListBox.h"
#include "Controls/TDriveComboBox.h"
#include "Controls/TEdit.h"
#include "Controls/TMessageBox.h"
#include "Controls/TTextCaption.h"
#include "Installer/TForm1.h"
#include "Platform/Directory.h"
#include "Platform/TVolumeSnapshot.h"

// The destination page. The pickers move the process's current directory;
// Ok takes whatever the current directory is at that moment.

void TForm1::But4Click(TObject*) {
    // Showing the pickers the first time builds both from one reading of the
    // volumes.
    TVolumeSnapshot Snapshot;
    DriveComboBox1->SetDirList(DirectoryListBox1);
    ShowStep(TPageStep::Destination);
}

void TForm1::But7Click(TObject*) {
    // The name is taken as typed: a relative one lands in the current
    // directory, which after an installation is the start directory.
    if (!CreateDir(Edit1->Text()))
        ShowMessageBox("Cannot create directory", TMessageKind::Warning);
    DirectoryListBox1->Refresh();
}

void TForm1::but5Click(TObject*) {
    InstallDir = GetCurrentDir();
    ShowInstallDir();
    ShowStep(TPageStep::DestinationOk);
}

void TForm1::ShowInstallDir() {
    InsLabel->SetCaption("Installing to " + FileNameToDisplay(InstallDir));
}
