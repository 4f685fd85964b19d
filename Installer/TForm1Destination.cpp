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
    But1->hide();
    But2->hide();
    But3->hide();
    But4->hide();
    DriveComboBox1->SetDirList(DirectoryListBox1);
    DirectoryListBox1->show();
    DriveComboBox1->show();
    but5->show();
    But7->show();
    Edit1->show();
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
    DirectoryListBox1->hide();
    DriveComboBox1->hide();
    but5->hide();
    But7->hide();
    ShowInstallDir();
    But1->show();
    But2->show();
    But3->show();
    But4->show();
    Edit1->hide();
}

void TForm1::ShowInstallDir() {
    InsLabel->SetCaption(QStringLiteral("Installing to ") + FileNameToDisplay(InstallDir));
}
