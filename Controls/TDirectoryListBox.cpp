/*
 * Holds the open folder and its rows; Rebuild refills the rows, tells the face and highlights the
 * open row. Rows are first built on Shown, then again after each folder change, drive switch or
 * refresh, each of which holds one TVolumeSnapshot for its lookups. The face's callbacks Shown and
 * OpenHighlighted turn any exception into the error report.
 */
#include "Controls/TDirectoryListBox.h"

#include "Controls/FileNameText.h"
#include "Controls/TApplication.h"
#include "Controls/TForm.h"
#include "Platform/Directory.h"
#include "Platform/IOError.h"
#include "Platform/PathText.h"
#include "Platform/SystemFolders.h"
#include "Platform/SystemVolumes.h"
#include "Platform/TSavedCurrentDir.h"
#include "Platform/TVolumeSnapshot.h"

namespace {

// A current directory that was removed cannot be read; the list then starts
// at the root.
std::string CurrentDirOrRoot() {
    try {
        return GetCurrentDir();
    } catch (const EInOutError&) {
        return SystemRoot();
    }
}

} // namespace

TDirectoryListBox::TDirectoryListBox(TForm& Owner, std::string Name)
    : TWinControl(Owner, std::move(Name)), FFace(Owner.Face().CreateFolderList(*this)),
      FOpenFolder(CurrentDirOrRoot()) {
    InitFace();
    FFace->SetItemHeight(FItemHeight);
}

std::string TDirectoryListBox::RowText(size_t Row) const {
    return FileNameToDisplay(FRows.DisplayText(Row));
}

TPicture TDirectoryListBox::RowPicture(size_t Row) const {
    switch (FRows[Row].Kind) {
    case TFolderRowKind::Path:
        return TPicture::OpenFolder;
    case TFolderRowKind::Open:
        return TPicture::CurrentFolder;
    case TFolderRowKind::Subfolder:
        break;
    }
    return TPicture::ClosedFolder;
}

void TDirectoryListBox::SetItemHeight(int Value) {
    FItemHeight = Value;
    FFace->SetItemHeight(Value);
}

void TDirectoryListBox::BuildRowsOnce() {
    if (FRowsBuilt)
        return;
    // The snapshot lives through the build, so the rows' volume lookups share one reading of the
    // mount table.
    TVolumeSnapshot Snapshot;
    Rebuild(FOpenFolder);
}

void TDirectoryListBox::Rebuild(const std::string& OpenFolder) {
    FOpenFolder = OpenFolder;
    FRows.Build(FOpenFolder);
    FRowsBuilt = true;
    FFace->RowsChanged();
    // The open row is highlighted after every rebuild, so a folder change leaves the highlight on
    // the new open folder.
    FFace->SetHighlightedRow(static_cast<int>(FRows.OpenRow()));
}

void TDirectoryListBox::OpenRow() {
    const int Row = HighlightedRow();
    if (Row < 0)
        return;
    const std::string Target = FRows.PathOf(static_cast<size_t>(Row));
    // A row with no path, or one for the open folder, opens nothing.
    if (Target.empty() || FRows.SameFolder(Target, FOpenFolder))
        return;
    ChangeFolder(Target);
}

void TDirectoryListBox::ChangeFolder(const std::string& Target) {
    // Each step below looks up volumes; the mount table is read once for all.
    TVolumeSnapshot Snapshot;
    {
        // Try the way in first, so that a folder that vanished or cannot be
        // entered fails before anything changes.
        TSavedCurrentDir Saved;
        try {
            SetCurrentVolume(SystemVolumes().VolumeOf(Target).MountPoint);
            // The test enters the parent, then Target itself; Restore undoes it on success too, so
            // the real move below starts from the saved directory.
            SetCurrentDir(ParentFolder(Target));
            SetCurrentDir(Target);
        } catch (const EInOutError&) {
            Saved.Restore();
            throw;
        }
        Saved.Restore();
    }
    try {
        SetCurrentDir(FOpenFolder);
    } catch (const EInOutError&) {
        // Only a base for the move below; the move itself reports failures.
    }
    // A failure here escapes with the open folder and rows unchanged, since Rebuild has not run.
    SetCurrentDir(Target);
    // Rebuilds from the directory actually reached, not from Target as written.
    Rebuild(GetCurrentDir());
}

void TDirectoryListBox::DriveSwitch(const std::string& MountPoint) {
    TVolumeSnapshot Snapshot;
    // An empty mount point skips the volume change and only rebuilds the open folder.
    if (!MountPoint.empty()) {
        if (SystemVolumes().VolumeOf(FOpenFolder).MountPoint == MountPoint)
            return;
        SetCurrentVolume(MountPoint);
        FOpenFolder = GetCurrentDir();
    }
    Rebuild(FOpenFolder);
}

void TDirectoryListBox::Refresh() {
    TVolumeSnapshot Snapshot;
    Rebuild(FOpenFolder);
}

void TDirectoryListBox::Shown() {
    try {
        BuildRowsOnce();
    } catch (...) {
        ReportCurrentException();
    }
}

void TDirectoryListBox::OpenHighlighted() {
    try {
        OpenRow();
    } catch (...) {
        ReportCurrentException();
    }
}

bool TDirectoryListBox::KeyPressed(TKey Key) {
    if (Key != TKey::Enter)
        return false;
    OpenHighlighted();
    return true;
}
