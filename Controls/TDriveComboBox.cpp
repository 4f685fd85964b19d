#include "Controls/TDriveComboBox.h"

#include "Controls/FileNameText.h"
#include "Controls/TApplication.h"
#include "Controls/TDirectoryListBox.h"
#include "Controls/TForm.h"
#include "Platform/Directory.h"
#include "Platform/IOError.h"
#include "Platform/LocaleText.h"
#include "Platform/SystemVolumes.h"
#include "Platform/TVolumeSnapshot.h"

namespace {

TPicture VolumePicture(TVolumeType Type) {
    switch (Type) {
    case TVolumeType::Removable:
        return TPicture::Floppy;
    case TVolumeType::Fixed:
        return TPicture::Hard;
    case TVolumeType::Remote:
        return TPicture::Network;
    case TVolumeType::CDROM:
        return TPicture::CDROM;
    case TVolumeType::RamDisk:
        break;
    }
    return TPicture::RAM;
}

// The row of a volume: its name alone for a removable volume, which is not
// read; the remote source for a network volume; the label in brackets for
// the others. Labels and sources are shown in lower case, as the selector
// shows its drives.
std::string VolumeRowText(const TVolume& Volume) {
    const std::string Name = VolumeRowName(Volume.MountPoint);
    switch (Volume.Type) {
    case TVolumeType::Removable:
        return Name;
    case TVolumeType::Remote:
        if (!Volume.Source.empty())
            return Name + " " + LowerCase(Volume.Source);
        break;
    default:
        break;
    }
    return Name + " [" + LowerCase(VolumeLabel(Volume)) + "]";
}

} // namespace

TDriveComboBox::TDriveComboBox(TForm& Owner, std::string Name)
    : TWinControl(Owner, std::move(Name)), FFace(Owner.Face().CreateDriveSelector(*this)) {
    try {
        TVolumeSnapshot Snapshot;
        const TVolumeTable Volumes = SystemVolumes();
        // A network folder on no drive: no drive is held.
        const std::string MountPoint = Volumes.VolumeOf(GetCurrentDir()).MountPoint;
        FDrive = Volumes.Find(MountPoint) ? MountPoint : std::string();
    } catch (const EInOutError&) {
        FDrive.clear();
    }
    InitFace();
}

void TDriveComboBox::BuildRowsOnce() {
    if (FRowsBuilt)
        return;
    FRowsBuilt = true;
    // The rows and the switch to the held volume share one reading.
    TVolumeSnapshot Snapshot;
    const TVolumeTable Volumes = SystemVolumes();
    for (const TVolume& Volume : Volumes.Volumes()) {
        FRows.push_back({FileNameToDisplay(VolumeRowText(Volume)), VolumePicture(Volume.Type)});
        FRowDrives.push_back(Volume.MountPoint);
    }
    FFace->SetRows(FRows);
    FFace->SetSelected(-1);
    ChooseDrive(FDrive);
}

void TDriveComboBox::ChooseDrive(const std::string& MountPoint) {
    if (Selected() >= 0 && MountPoint == FDrive)
        return;
    TVolumeSnapshot Snapshot;
    FDrive = MountPoint;
    int Row = -1;
    for (size_t I = 0; I < FRowDrives.size() && Row < 0 && !FDrive.empty(); ++I)
        if (FRowDrives[I] == FDrive)
            Row = int(I);
    FFace->SetSelected(Row);
    if (FDirList)
        FDirList->DriveSwitch(FDrive);
}

void TDriveComboBox::Shown() {
    if (FRowsBuilt)
        return;
    try {
        // Both read the volumes once.
        TVolumeSnapshot Snapshot;
        if (FDirList)
            FDirList->BuildRowsOnce();
        BuildRowsOnce();
    } catch (...) {
        ReportCurrentException();
    }
}

void TDriveComboBox::Activated(int Row) {
    try {
        if (Row >= 0 && size_t(Row) < FRowDrives.size())
            ChooseDrive(FRowDrives[size_t(Row)]);
    } catch (...) {
        ReportCurrentException();
    }
}
