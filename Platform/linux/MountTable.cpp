// Volumes on Linux: mount points from the kernel's mount table, removable
// flags from sysfs.
#include "Platform/linux/MountTable.h"

#include "Platform/PathText.h"
#include "Platform/SystemVolumes.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

const std::set<std::string> DiskFileSystems = {
    "ext2",   "ext3",     "ext4", "xfs",  "btrfs", "f2fs",    "jfs",         "reiserfs",
    "nilfs2", "bcachefs", "zfs",  "vfat", "msdos", "exfat",   "ntfs",        "ntfs3",
    "hfs",    "hfsplus",  "apfs", "ufs",  "minix", "fuseblk", "fuse.ntfs-3g"};
const std::set<std::string> OpticalFileSystems = {"iso9660", "udf"};
const std::set<std::string> NetworkFileSystems = {
    "nfs",  "nfs4",      "cifs", "smb3",           "smbfs",      "ncpfs",       "9p",
    "ceph", "glusterfs", "afs",  "fuse.glusterfs", "fuse.sshfs", "fuse.rclone", "davfs"};
const std::set<std::string> RamFileSystems = {"tmpfs", "ramfs"};
const std::set<std::string> CaseInsensitiveFileSystems = {"vfat", "msdos", "exfat", "ntfs",
                                                          "ntfs3"};

// Mount tables write a blank, tab, newline and backslash in a path as an
// octal escape ("\040").
std::string Unescape(const std::string& Text) {
    std::string Result;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '\\' && I + 3 < Text.size() && Text[I + 1] >= '0' && Text[I + 1] <= '3' &&
            Text[I + 2] >= '0' && Text[I + 2] <= '7' && Text[I + 3] >= '0' && Text[I + 3] <= '7') {
            Result.push_back(static_cast<char>((Text[I + 1] - '0') * 64 + (Text[I + 2] - '0') * 8 +
                                               (Text[I + 3] - '0')));
            I += 3;
        } else {
            Result.push_back(Text[I]);
        }
    }
    return Result;
}

bool HasOption(const std::string& Options, const std::string& Option) {
    std::istringstream Stream(Options);
    std::string Item;
    while (std::getline(Stream, Item, ','))
        if (Item == Option)
            return true;
    return false;
}

// The tmpfs mounts of the system itself (/dev/shm, /run, /run/user/...) and
// read-only ones are no place to install to; /tmp and tmpfs mounts a user
// made elsewhere are.
bool IsSystemTmpfs(const std::string& MountPoint, bool ReadOnly) {
    if (MountPoint == "/tmp")
        return false;
    for (const char* Folder : {"/dev", "/run", "/sys", "/proc", "/var/run", "/var/lock"})
        if (IsPathUnder(MountPoint, Folder))
            return true;
    return ReadOnly;
}

std::string ReadSmallFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

bool IsDeviceNamed(const std::string& Source, const std::string& Prefix) {
    if (Source.compare(0, Prefix.size(), Prefix) != 0 || Source.size() == Prefix.size())
        return false;
    return std::all_of(Source.begin() + static_cast<long>(Prefix.size()), Source.end(),
                       [](char C) { return C >= '0' && C <= '9'; });
}

// A block device is removable when sysfs says so of it or, for a partition,
// of the disk that holds it.
bool IsRemovableDevice(const std::string& Source, const std::string& BlockClassDir) {
    if (IsDeviceNamed(Source, "/dev/fd"))
        return true;
    if (Source.compare(0, 5, "/dev/") != 0)
        return false;
    std::string Name = Source.substr(5);
    if (Name.empty() || Name.find('/') != std::string::npos)
        return false;
    for (const char* Flag : {"/removable", "/../removable"}) {
        std::string Value = ReadSmallFile(BlockClassDir + "/" + Name + Flag);
        if (!Value.empty())
            return Value[0] == '1';
    }
    return false;
}

struct TMountLine {
    std::string MountPoint, FileSystem, Source, Options;
};

// One line of /proc/self/mountinfo ("36 35 98:0 / /mnt rw - ext4 /dev/sda1
// rw") or of /proc/mounts ("/dev/sda1 /mnt ext4 rw 0 0").
bool ParseLine(const std::string& Line, TMountLine& Mount) {
    std::istringstream Stream(Line);
    std::vector<std::string> Fields;
    for (std::string Field; Stream >> Field;)
        Fields.push_back(Field);
    auto Separator = std::find(Fields.begin(), Fields.end(), "-");
    if (Separator != Fields.end() && Separator - Fields.begin() >= 6 &&
        Fields.end() - Separator >= 3) {
        Mount.MountPoint = Unescape(Fields[4]);
        Mount.Options = Fields[5];
        Mount.FileSystem = Separator[1];
        Mount.Source = Unescape(Separator[2]);
        return true;
    }
    if (Fields.size() >= 4) {
        Mount.Source = Unescape(Fields[0]);
        Mount.MountPoint = Unescape(Fields[1]);
        Mount.FileSystem = Fields[2];
        Mount.Options = Fields[3];
        return true;
    }
    return false;
}

std::function<std::string()>& MountTableSource() {
    static std::function<std::string()> Source;
    return Source;
}

} // namespace

TVolumeTable ParseMountTable(const std::string& MountTable, const std::string& BlockClassDir) {
    std::vector<TVolume> Volumes;
    std::istringstream Lines(MountTable);
    for (std::string Line; std::getline(Lines, Line);) {
        TMountLine Mount;
        if (!ParseLine(Line, Mount) || Mount.MountPoint.empty() || Mount.MountPoint[0] != '/')
            continue;
        if (Mount.MountPoint.size() > 1 && Mount.MountPoint.back() == '/')
            Mount.MountPoint.pop_back();
        const std::string& Fs = Mount.FileSystem;
        bool Root = Mount.MountPoint == "/";
        TVolume Volume{Mount.MountPoint,
                       Fs,
                       Mount.Source,
                       TVolumeType::Fixed,
                       CaseInsensitiveFileSystems.count(Fs) == 0,
                       Fs != "msdos"};
        if (NetworkFileSystems.count(Fs)) {
            Volume.Type = TVolumeType::Remote;
        } else if (OpticalFileSystems.count(Fs) || IsDeviceNamed(Mount.Source, "/dev/sr") ||
                   Mount.Source == "/dev/cdrom") {
            Volume.Type = TVolumeType::CDROM;
        } else if (RamFileSystems.count(Fs) && !Root) {
            if (IsSystemTmpfs(Mount.MountPoint, HasOption(Mount.Options, "ro")))
                continue;
            Volume.Type = TVolumeType::RamDisk;
        } else if (DiskFileSystems.count(Fs) || Root) {
            Volume.Type = IsRemovableDevice(Mount.Source, BlockClassDir) ? TVolumeType::Removable
                                                                         : TVolumeType::Fixed;
        } else {
            continue;
        }
        // A file bound over another file is no folder to install to. Network
        // mount points are not looked at: a server that does not answer would
        // hold up every look at the mount table.
        struct stat Info;
        if (!Root && Volume.Type != TVolumeType::Remote &&
            stat(Volume.MountPoint.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode))
            continue;
        // A later mount over the same point hides the earlier one.
        auto Same = std::find_if(Volumes.begin(), Volumes.end(), [&](const TVolume& V) {
            return V.MountPoint == Volume.MountPoint;
        });
        if (Same != Volumes.end())
            *Same = std::move(Volume);
        else
            Volumes.push_back(std::move(Volume));
    }
    if (std::none_of(Volumes.begin(), Volumes.end(),
                     [](const TVolume& V) { return V.MountPoint == "/"; }))
        Volumes.push_back(TVolume{"/", "", "", TVolumeType::Fixed, true});
    return TVolumeTable(std::move(Volumes));
}

TVolumeTable ReadSystemVolumes() {
    if (MountTableSource())
        return ParseMountTable(MountTableSource()());
    return ParseMountTable(ReadSmallFile("/proc/self/mountinfo"));
}

void SetMountTableSource(std::function<std::string()> Source) {
    MountTableSource() = std::move(Source);
}
