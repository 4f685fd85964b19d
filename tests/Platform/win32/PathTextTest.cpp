// The path rules with Windows paths: drive roots C:\ and shares
// \\server\share\ as the platform reports them.
#include "Platform/PathText.h"
#include "Platform/TVolumeTable.h"

#include <gtest/gtest.h>

TEST(PathText, JoinPutsOneBackslashBetween) {
    const std::tuple<const char*, const char*, const char*> Cases[] = {
        {"C:\\GAMES", "DEMO", "C:\\GAMES\\DEMO"},
        {"C:\\", "tmp", "C:\\tmp"},
        {"\\\\server\\share\\", "set.rar", "\\\\server\\share\\set.rar"},
        {"", "fonts", "fonts"},
    };
    for (const auto& [Folder, Name, Joined] : Cases)
        EXPECT_EQ(JoinPath(Folder, Name), Joined) << Folder << " + " << Name;
}

TEST(PathText, ParentFolderStopsAtTheDriveOrShareRoot) {
    const std::tuple<const char*, const char*, const char*> Cases[] = {
        // Path, its parent folder, its file name.
        {"C:\\GAMES\\DEMO", "C:\\GAMES", "DEMO"},
        {"C:\\GAMES\\DEMO\\", "C:\\GAMES", ""},
        {"C:\\GAMES", "C:\\", "GAMES"},
        {"C:\\", "C:\\", ""},
        {"C:\\rel\\InstallPr.exe", "C:\\rel", "InstallPr.exe"},
        {"\\\\server\\share\\dir", "\\\\server\\share\\", "dir"},
        {"\\\\server\\share\\", "\\\\server\\share\\", ""},
        {"\\\\server\\share\\a\\b", "\\\\server\\share\\a", "b"},
        {"name", "name", "name"},
    };
    for (const auto& [Path, Parent, Name] : Cases) {
        EXPECT_EQ(ParentFolder(Path), Parent) << Path;
        EXPECT_EQ(FileNameOf(Path), Name) << Path;
    }
}

TEST(PathText, DrivesHoldTheirPaths) {
    // "CD:" is a two-letter mount point, which shows that matching needs the whole mount point,
    // not just its first letters.
    TVolumeTable Volumes({{"A:", "", "", TVolumeType::Removable, false, true},
                          {"C:", "NTFS", "", TVolumeType::Fixed, false, true},
                          {"CD:", "", "", TVolumeType::Fixed, false, true}});
    const std::tuple<const char*, const char*> Cases[] = {
        {"C:\\GAMES\\DEMO", "C:"},
        {"C:\\", "C:"},
        {"A:\\x", "A:"},
    };
    for (const auto& [Path, Drive] : Cases)
        EXPECT_EQ(Volumes.DrivePart(Path), Drive) << Path;
    EXPECT_EQ(VolumeRoot("C:"), "C:\\");
    EXPECT_EQ(VolumeDrivePart("C:"), "C:");
    // The drive may be given as "C:" or as its root "C:\". "CD:\GAMES" is not under "C:", though
    // it starts with "C".
    EXPECT_TRUE(IsPathUnder("C:\\GAMES", "C:"));
    EXPECT_TRUE(IsPathUnder("C:\\GAMES", "C:\\"));
    EXPECT_FALSE(IsPathUnder("CD:\\GAMES", "C:"));
}
