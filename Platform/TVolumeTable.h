#pragma once

#include <string>
#include <vector>

// What a volume is, as the drive selector tells volumes apart by their pictures.
enum class TVolumeType { Removable, Fixed, Remote, CDROM, RamDisk };

// One mounted file system a user could install to.
struct TVolume {
    // "/" for the root file system; other mount points have no trailing "/".
    std::string MountPoint;
    std::string FileSystem;
    // The mounted device ("/dev/sdb1") or, for a network volume, the remote
    // source ("//server/share", "server:/export").
    std::string Source;
    TVolumeType Type = TVolumeType::Fixed;
    // False for FAT, exFAT and NTFS: names there compare without regard to case.
    bool CaseSensitive = true;
    // False for FAT without long names (msdos), which keeps one case only: the
    // folder list shows names there in lower case.
    bool CasePreserving = true;
};

// The volumes of a system, ordered by mount point.
class TVolumeTable {
public:
    // Volumes is never empty; its mount points are distinct.
    explicit TVolumeTable(std::vector<TVolume> Volumes);

    const std::vector<TVolume>& Volumes() const { return FVolumes; }
    // The volume with this mount point, or nullptr.
    const TVolume* Find(const std::string& MountPoint) const;
    // The volume that holds the absolute Path: the one with the longest mount
    // point that is a leading part of it; for a network path on no drive its
    // share, as a network volume of its own (\\server\share on Windows); the
    // first volume when none is.
    TVolume VolumeOf(const std::string& Path) const;
    // The drive part of Path: that of the volume that holds it.
    std::string DrivePart(const std::string& Path) const;

private:
    std::vector<TVolume> FVolumes;
};

// The drive part of the volume mounted at MountPoint: the mount point without
// a trailing "/" ("" for "/", "/media/usb" for "/media/usb"). A path on the
// volume begins with it; its root is it followed by "/".
std::string VolumeDrivePart(const std::string& MountPoint);

// The root of a volume: its drive part followed by "/" ("/" for "/",
// "/media/usb/" for "/media/usb").
std::string VolumeRoot(const std::string& MountPoint);

// How the drive selector names a volume at the start of its row: a drive
// letter in lower case with its colon ("c:" for "C:"), as the selector shows
// drives; any other mount point as it is.
std::string VolumeRowName(const std::string& MountPoint);
