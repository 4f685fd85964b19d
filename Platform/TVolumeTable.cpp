/*
 * Keeps the volumes sorted by mount point and finds the volume that holds a path by its longest
 * matching mount point, falling back to a network share or to the first volume; free helpers turn
 * a mount point into a drive part, a root or a row name.
 */
#include "Platform/TVolumeTable.h"

#include "Platform/PathText.h"

#include <algorithm>

TVolumeTable::TVolumeTable(std::vector<TVolume> Volumes) : FVolumes(std::move(Volumes)) {
    std::sort(FVolumes.begin(), FVolumes.end(),
              [](const TVolume& A, const TVolume& B) { return A.MountPoint < B.MountPoint; });
}

const TVolume* TVolumeTable::Find(const std::string& MountPoint) const {
    for (const TVolume& Volume : FVolumes)
        if (Volume.MountPoint == MountPoint)
            return &Volume;
    return nullptr;
}

TVolume TVolumeTable::VolumeOf(const std::string& Path) const {
    const TVolume* Best = nullptr;
    // The longest match wins: /media/usb/a lies under both / and /media/usb, and the size 10 of
    // /media/usb beats the size 1 of /.
    for (const TVolume& Volume : FVolumes)
        if (IsPathUnder(Path, Volume.MountPoint) &&
            (!Best || Volume.MountPoint.size() > Best->MountPoint.size()))
            Best = &Volume;
    if (Best)
        return *Best;
    if (std::string Share = NetworkShareOf(Path); !Share.empty()) {
        TVolume Volume;
        Volume.MountPoint = Share;
        Volume.Source = Share;
        Volume.Type = TVolumeType::Remote;
        Volume.CaseSensitive = false;
        return Volume;
    }
    // The constructor's rule of a non-empty list makes front() valid here; after the sort it is
    // the smallest mount point.
    return FVolumes.front();
}

std::string TVolumeTable::DrivePart(const std::string& Path) const {
    return VolumeDrivePart(VolumeOf(Path).MountPoint);
}

std::string VolumeDrivePart(const std::string& MountPoint) {
    if (!MountPoint.empty() && MountPoint.back() == PathDelimiter)
        return MountPoint.substr(0, MountPoint.size() - 1);
    return MountPoint;
}

std::string VolumeRoot(const std::string& MountPoint) {
    return VolumeDrivePart(MountPoint) + PathDelimiter;
}

std::string VolumeRowName(const std::string& MountPoint) {
    // Only an upper-case letter with a colon is folded, so "C:" gives "c:" while "/mnt" and "c:"
    // come back unchanged.
    if (MountPoint.size() == 2 && MountPoint[1] == ':' && MountPoint[0] >= 'A' &&
        MountPoint[0] <= 'Z')
        return {char(MountPoint[0] - 'A' + 'a'), ':'};
    return MountPoint;
}
