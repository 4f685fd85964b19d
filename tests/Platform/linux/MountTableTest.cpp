/*
 * Checks how ParseMountTable turns mount table text into a TVolumeTable: which file systems are
 * kept, the type and case sensitivity each gets, and both table formats. It also checks the
 * removable flag read under the sysfs folder passed as the second argument. Further tests cover
 * SystemVolumes reading through SetMountTableSource, and VolumeLabelIn finding a label in a folder
 * of links. MountInfoLine builds input lines, and ExpectVolumes compares the result field by
 * field.
 */
#include "Platform/linux/MountTable.h"
#include "Platform/SystemVolumes.h"
#include "Platform/linux/VolumeLabels.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A line of /proc/self/mountinfo.
std::string MountInfoLine(const std::string& MountPoint, const std::string& FileSystem,
                          const std::string& Source, const std::string& Options = "rw") {
    // The static counter gives each generated line a mount id and minor device number not used by
    // earlier lines in this process; the first call gives 101.
    static int Id = 100;
    ++Id;
    // The fields follow the mountinfo layout: mount id, parent id, major:minor, root, mount point,
    // options, one optional field, the '-' separator, file system type, source and super options.
    return std::to_string(Id) + " 1 0:" + std::to_string(Id) + " / " + MountPoint + " " + Options +
           " shared:1 - " + FileSystem + " " + Source + " rw\n";
}

// The file system name is not among the expected fields, so it goes unchecked.
struct TExpectedVolume {
    std::string MountPoint;
    TVolumeType Type;
    bool CaseSensitive;
    std::string Source;
};

// Volumes are compared by index, so Expected must be sorted by mount point; a size mismatch
// returns before any indexing.
void ExpectVolumes(const TVolumeTable& Table, const std::vector<TExpectedVolume>& Expected) {
    ASSERT_EQ(Table.Volumes().size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); ++I) {
        const TVolume& Volume = Table.Volumes()[I];
        // Labels each failure below with the mount point being checked.
        SCOPED_TRACE(Expected[I].MountPoint);
        EXPECT_EQ(Volume.MountPoint, Expected[I].MountPoint);
        EXPECT_EQ(Volume.Type, Expected[I].Type);
        EXPECT_EQ(Volume.CaseSensitive, Expected[I].CaseSensitive);
        EXPECT_EQ(Volume.Source, Expected[I].Source);
    }
}

} // namespace

TEST(MountTable, KeepsInstallableFileSystemsOrderedByMountPoint) {
    std::string Table =
        MountInfoLine("/proc", "proc", "proc") + MountInfoLine("/sys", "sysfs", "sysfs") +
        MountInfoLine("/sys/fs/cgroup", "cgroup2", "cgroup2") +
        MountInfoLine("/sys/kernel/tracing", "tracefs", "tracefs") +
        MountInfoLine("/dev", "devtmpfs", "udev") + MountInfoLine("/dev/pts", "devpts", "devpts") +
        MountInfoLine("/dev/shm", "tmpfs", "tmpfs") + MountInfoLine("/run", "tmpfs", "tmpfs") +
        MountInfoLine("/run/user/1000", "tmpfs", "tmpfs") +
        MountInfoLine("/snap/core/1", "squashfs", "/dev/loop0", "ro") +
        MountInfoLine("/mnt/tools", "tmpfs", "tools", "ro,nosuid") +
        MountInfoLine("/media/usb", "vfat", "/dev/fd0") +
        MountInfoLine("/home", "ext4", "/dev/sda2") + MountInfoLine("/tmp", "tmpfs", "tmpfs") +
        MountInfoLine("/mnt/ram", "ramfs", "ramfs") +
        MountInfoLine("/media/cdrom", "iso9660", "/dev/sr0", "ro") +
        MountInfoLine("/mnt/share", "cifs", "//Server/Share") +
        MountInfoLine("/mnt/nfs", "nfs4", "fileserver:/export") +
        MountInfoLine("/mnt/win", "ntfs3", "/dev/sdb1") + MountInfoLine("/", "ext4", "/dev/sda1");
    // Nine of the twenty lines survive, sorted even though the root came last. The pseudo file
    // systems, squashfs and the tmpfs mounts under /dev, /run and /mnt/tools are dropped, while
    // /tmp stays as a RAM disk. vfat and ntfs3 come out case-insensitive, and /dev/fd0 is
    // Removable even with a sysfs folder that does not exist.
    ExpectVolumes(ParseMountTable(Table, "/nonexistent"),
                  {{"/", TVolumeType::Fixed, true, "/dev/sda1"},
                   {"/home", TVolumeType::Fixed, true, "/dev/sda2"},
                   {"/media/cdrom", TVolumeType::CDROM, true, "/dev/sr0"},
                   {"/media/usb", TVolumeType::Removable, false, "/dev/fd0"},
                   {"/mnt/nfs", TVolumeType::Remote, true, "fileserver:/export"},
                   {"/mnt/ram", TVolumeType::RamDisk, true, "ramfs"},
                   {"/mnt/share", TVolumeType::Remote, true, "//Server/Share"},
                   {"/mnt/win", TVolumeType::Fixed, false, "/dev/sdb1"},
                   {"/tmp", TVolumeType::RamDisk, true, "tmpfs"}});
}

TEST(MountTable, ReadsTheOlderMountsFormatEscapesAndStackedMounts) {
    // An overlay root as in a container, a mount point with a blank in its
    // name, and a second mount over /data that hides the first.
    std::string Table = "overlay / overlay rw,relatime 0 0\n"
                        "/dev/sdc1 /media/My\\040Disk exfat rw 0 0\n"
                        "/dev/sdd1 /data ext4 rw 0 0\n"
                        "server:/data /data nfs rw 0 0\n"
                        "garbage\n\n";
    // In the older format \040 decodes to a blank and exfat is case-insensitive. Only one /data
    // entry remains, with the later nfs source, and the line without enough fields and the empty
    // line are skipped.
    ExpectVolumes(ParseMountTable(Table, "/nonexistent"),
                  {{"/", TVolumeType::Fixed, true, "overlay"},
                   {"/data", TVolumeType::Remote, true, "server:/data"},
                   {"/media/My Disk", TVolumeType::Fixed, false, "/dev/sdc1"}});
}

TEST(MountTable, RootIsThereEvenWhenTheTableLacksIt) {
    // Without a sysfs folder and with only a dropped proc mount, the table still holds the root.
    TVolumeTable Table = ParseMountTable(MountInfoLine("/proc", "proc", "proc"));
    ASSERT_EQ(Table.Volumes().size(), 1u);
    EXPECT_EQ(Table.Volumes()[0].MountPoint, "/");
}

TEST(MountTable, LeavesOutFilesBoundOverFiles) {
    TTempDir Dir;
    WriteFile(Dir / "hosts", "127.0.0.1 localhost\n");
    std::filesystem::create_directory(Dir / "folder");
    // Mount points are checked on disk: the line whose mount point is a regular file is dropped.
    // The folder stays, and it sorts after the root.
    TVolumeTable Table = ParseMountTable(MountInfoLine("/", "ext4", "/dev/sda1") +
                                         MountInfoLine(Dir / "hosts", "ext4", "/dev/sda1") +
                                         MountInfoLine(Dir / "folder", "ext4", "/dev/sda1"));
    ASSERT_EQ(Table.Volumes().size(), 2u);
    EXPECT_EQ(Table.Volumes()[1].MountPoint, Dir / "folder");
}

TEST(MountTable, TakesRemovableFlagsFromSysfs) {
    // sysfs lists partitions as links into the folder of their disk, whose
    // "removable" flag they share.
    TTempDir Sys;
    WriteFile(Sys / "devices/sdz/removable", "1\n");
    WriteFile(Sys / "devices/sdy/removable", "0\n");
    std::filesystem::create_directories(Sys / "devices/sdz/sdz1");
    std::filesystem::create_directories(Sys / "devices/sdy/sdy1");
    std::filesystem::create_directory_symlink(Sys / "devices/sdz/sdz1", Sys / "sdz1");
    std::filesystem::create_directory_symlink(Sys / "devices/sdy/sdy1", Sys / "sdy1");
    std::filesystem::create_directory_symlink(Sys / "devices/sdz", Sys / "sdz");
    // Partition sdz1 has no removable file of its own; its link resolves into devices/sdz, whose
    // flag is 1, so it is Removable. sdy1 resolves into a disk whose flag is 0, so it stays Fixed,
    // and the whole disk sdz is found through its own link.
    TVolumeTable Table = ParseMountTable(MountInfoLine("/", "ext4", "/dev/sdy1") +
                                             MountInfoLine("/media/stick", "vfat", "/dev/sdz1") +
                                             MountInfoLine("/media/whole", "vfat", "/dev/sdz"),
                                         Sys.Path());
    ExpectVolumes(Table, {{"/", TVolumeType::Fixed, true, "/dev/sdy1"},
                          {"/media/stick", TVolumeType::Removable, false, "/dev/sdz1"},
                          {"/media/whole", TVolumeType::Removable, false, "/dev/sdz"}});
}

TEST(MountTable, SystemVolumesComeFromTheGivenSource) {
    SetMountTableSource([] {
        return MountInfoLine("/", "ext4", "/dev/sda1") + MountInfoLine("/x", "vfat", "/dev/sdb1");
    });
    TVolumeTable Fixture = SystemVolumes();
    // The source is reset before the assertions because a failing ASSERT returns early and would
    // leave the fixture source in place for later tests; the empty function makes SystemVolumes
    // read the real table again.
    SetMountTableSource({});
    ASSERT_EQ(Fixture.Volumes().size(), 2u);
    EXPECT_EQ(Fixture.Volumes()[1].MountPoint, "/x");
    // The real table always has the root, and never a pseudo file system.
    TVolumeTable Real = SystemVolumes();
    ASSERT_NE(Real.Find("/"), nullptr);
    EXPECT_EQ(Real.Find("/proc"), nullptr);
    EXPECT_EQ(Real.Find("/sys"), nullptr);
}

TEST(MountTable, LabelsComeFromTheLinkThatLeadsToTheDevice) {
    // Stand-ins for device nodes, and by-label links to them as the device
    // manager makes them (a blank written as \x20).
    TTempDir Dir;
    WriteFile(Dir / "dev/sda1", "");
    WriteFile(Dir / "dev/sdb1", "");
    WriteFile(Dir / "dev/sdc1", "");
    std::filesystem::create_directory(Dir / "by-label");
    // The links are relative to the label folder, so they must be resolved from there to equal the
    // source path; the literal \x20 in a link name becomes a blank in the label.
    std::filesystem::create_symlink("../dev/sda1", Dir / "by-label/SYSTEM");
    std::filesystem::create_symlink("../dev/sdb1", Dir / "by-label/My\\x20Data");
    const std::pair<std::string, std::string> Cases[] = {
        {Dir / "dev/sda1", "SYSTEM"},
        {Dir / "dev/sdb1", "My Data"},
        {Dir / "dev/sdc1", ""},
        {"tmpfs", ""},
        {"", ""},
    };
    for (const auto& [Source, Label] : Cases) {
        TVolume Volume{"/mnt", "ext4", Source, TVolumeType::Fixed, true};
        EXPECT_EQ(VolumeLabelIn(Volume, Dir / "by-label"), Label) << Source;
    }
    TVolume Volume{"/mnt", "ext4", Dir / "dev/sda1", TVolumeType::Fixed, true};
    // A label folder that does not exist gives an empty label, not an error.
    EXPECT_EQ(VolumeLabelIn(Volume, Dir / "missing"), "");
}
