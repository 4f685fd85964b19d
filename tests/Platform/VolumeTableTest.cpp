/*
 * Checks TVolumeTable, which keeps volumes sorted by mount point and maps a path to the deepest
 * mount point holding it. It also checks the helpers that turn a mount point into a drive part, a
 * root and a row name.
 */
#include "Platform/TVolumeTable.h"

#include <gtest/gtest.h>

namespace {

// Every field but the mount point is the same, so only the mount point varies between volumes.
TVolume Volume(const std::string& MountPoint) {
    return TVolume{MountPoint, "ext4", "/dev/sda1", TVolumeType::Fixed, true};
}

} // namespace

TEST(VolumeTable, VolumesAreOrderedByMountPoint) {
    const TVolumeTable Table({Volume("/media/usb"), Volume("/"), Volume("/home")});
    ASSERT_EQ(Table.Volumes().size(), 3u);
    EXPECT_EQ(Table.Volumes()[0].MountPoint, "/");
    EXPECT_EQ(Table.Volumes()[1].MountPoint, "/home");
    EXPECT_EQ(Table.Volumes()[2].MountPoint, "/media/usb");
    EXPECT_EQ(Table.Find("/home"), &Table.Volumes()[1]);
    // Find needs an exact mount point; /media is only a parent of a volume, so it gives nullptr.
    EXPECT_EQ(Table.Find("/media"), nullptr);
}

TEST(VolumeTable, DrivePartIsTheMountPointThatHoldsThePath) {
    const TVolumeTable Table({Volume("/"), Volume("/media/usb"), Volume("/media/usb/inner")});
    const std::pair<const char*, const char*> Cases[] = {
        {"/", ""},
        {"/home/user", ""},
        {"/media", ""},
        {"/media/usbstick/a", ""},
        {"/media/usb", "/media/usb"},
        {"/media/usb/", "/media/usb"},
        {"/media/usb/a/b", "/media/usb"},
        {"/media/usb/inner/x", "/media/usb/inner"},
        {"/proc/1", ""},
        // A path no volume holds falls to the first volume.
        {"relative/name", ""},
    };
    // The root's drive part is empty, so paths on the root give an empty string;
    // /media/usb/inner/x picks the deeper of the two mount points that hold it.
    for (const auto& [Path, DrivePart] : Cases)
        EXPECT_EQ(Table.DrivePart(Path), DrivePart) << Path;
}

TEST(VolumeTable, RootIsTheDrivePartAndADelimiter) {
    const std::tuple<const char*, const char*, const char*> Cases[] = {
        // Mount point, drive part, root.
        {"/", "", "/"},
        {"/media/usb", "/media/usb", "/media/usb/"},
    };
    for (const auto& [MountPoint, DrivePart, Root] : Cases) {
        EXPECT_EQ(VolumeDrivePart(MountPoint), DrivePart) << MountPoint;
        EXPECT_EQ(VolumeRoot(MountPoint), Root) << MountPoint;
    }
}

TEST(VolumeTable, RowNameIsADriveLetterInLowerCaseOrTheMountPoint) {
    const std::pair<const char*, const char*> Cases[] = {
        {"C:", "c:"},
        {"Z:", "z:"},
        {"c:", "c:"},
        {"/", "/"},
        {"/media/usb", "/media/usb"},
        {"/media/USB", "/media/USB"},
        {"C:\\", "C:\\"},
    };
    for (const auto& [MountPoint, Name] : Cases)
        EXPECT_EQ(VolumeRowName(MountPoint), Name) << MountPoint;
}
