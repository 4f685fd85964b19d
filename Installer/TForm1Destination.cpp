#include "Installer/FileNameText.h"
#include "Installer/TDirectoryListBox.h"
#include "Installer/TDriveComboBox.h"
#include "Installer/TForm1.h"
#include "Installer/TMessageBox.h"
#include "Installer/TTextCaption.h"
#include "Platform/Directory.h"
#include "Platform/TVolumeSnapshot.h"

// The destination page. The pickers move the process's current directory;
// Ok takes whatever the current directory is at that moment.

void TForm1::But4Click(QObject*) {
    // Showing the pickers the first time builds both from one reading of the
    // volumes.
    TVolumeSnapshot Snapshot;
    DriveComboBox1->SetDirList(DirectoryListBox1);
    ShowStep(TPageStep::Destination);
}

void TForm1::But7Click(QObject*) {
    // The name is taken as typed: a relative one lands in the current
    // directory, which after an installation is the start directory.
    if (!CreateDir(Edit1->text().toStdString()))
        ShowMessageBox(QStringLiteral("Cannot create directory"), TMessageKind::Warning);
    DirectoryListBox1->Refresh();
}

void TForm1::but5Click(QObject*) {
    InstallDir = GetCurrentDir();
    ShowInstallDir();
    ShowStep(TPageStep::DestinationOk);
}

void TForm1::ShowInstallDir() {
    InsLabel->SetCaption(QStringLiteral("Installing to ") + FileNameToDisplay(InstallDir));
}
