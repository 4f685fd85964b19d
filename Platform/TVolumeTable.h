#pragma once

#include <functional>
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

// The volumes of a mount table, ordered by mount point, "/" always among them.
class TVolumeTable {
public:
    // Reads the text of /proc/self/mountinfo or /proc/mounts. Pseudo file
    // systems, bind-mounted single files and system tmpfs mounts other than
    // /tmp are left out. BlockClassDir is where the removable flags of block
    // devices are read (sysfs's class/block folder).
    static TVolumeTable Parse(const std::string& MountTable,
                              const std::string& BlockClassDir = "/sys/class/block");

    const std::vector<TVolume>& Volumes() const { return FVolumes; }
    // The volume with this mount point, or nullptr.
    const TVolume* Find(const std::string& MountPoint) const;
    // The volume that holds the absolute Path: the one with the longest mount
    // point that is a leading part of it.
    const TVolume& VolumeOf(const std::string& Path) const;
    // The mount point of the volume that holds Path, "" for "/"; the volume's
    // root is this text followed by "/".
    std::string DrivePart(const std::string& Path) const;

private:
    std::vector<TVolume> FVolumes;
};

// The root of a volume: its mount point followed by "/" ("/" for "/").
std::string VolumeRoot(const std::string& MountPoint);

// The system's volumes, read from the mount table each time.
TVolumeTable SystemVolumes();

// Replaces where SystemVolumes reads the mount table text from (tests pass
// fixture tables); an empty function restores /proc/self/mountinfo.
void SetMountTableSource(std::function<std::string()> Source);

// The label of a volume, from the by-label links of the device manager: the
// name of the link that leads to the volume's device. Empty when none does.
std::string VolumeLabel(const TVolume& Volume,
                        const std::string& ByLabelDir = "/dev/disk/by-label");
