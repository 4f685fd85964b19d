// Drives as the system reports them, in the prefix made by wine_tests.sh.
#include "Platform/Directory.h"
#include "Platform/IOError.h"
#include "Platform/PathText.h"
#include "Platform/SystemVolumes.h"
#include "Platform/TVolumeSnapshot.h"
#include "WineDrives.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// What the drive selector needs of each drive to build its rows: the letter,
// the type (its picture and whether the label is read), the label, and the
// share of a network drive.
struct TDriveRow {
    const char* Drive;
    TVolumeType Type;
    const char* Label;
    const char* Share;
};

// Restores the current directory a test leaves.
class TCurrentDirGuard {
public:
    TCurrentDirGuard() : FPath(GetCurrentDir()) {}
    ~TCurrentDirGuard() { SetCurrentDir(FPath); }

private:
    std::string FPath;
};

} // namespace

TEST(Drives, TheLettersTypesLabelsAndSharesOfThePrefix) {
    SKIP_UNLESS_PREPARED_PREFIX();
    const TDriveRow Expected[] = {
        {"A:", TVolumeType::Removable, "", ""},
        {"C:", TVolumeType::Fixed, "SYSTEM", ""},
        {"D:", TVolumeType::CDROM, "INSTALLCD", ""},
        {"N:", TVolumeType::Remote, "", "\\\\server\\share"},
    };
    const TVolumeTable Volumes = ReadSystemVolumes();
    ASSERT_EQ(Volumes.Volumes().size(), std::size(Expected));
    for (size_t I = 0; I < std::size(Expected); ++I) {
        const TVolume& Volume = Volumes.Volumes()[I];
        const TDriveRow& Row = Expected[I];
        EXPECT_EQ(Volume.MountPoint, Row.Drive);
        EXPECT_EQ(Volume.Type, Row.Type) << Row.Drive;
        EXPECT_EQ(Volume.Source, Row.Share) << Row.Drive;
        // A removable drive is not read for its row.
        if (Row.Type != TVolumeType::Removable) {
            EXPECT_EQ(VolumeLabel(Volume), Row.Label) << Row.Drive;
        }
        EXPECT_EQ(VolumeRoot(Volume.MountPoint), std::string(Row.Drive) + "\\");
    }
}

TEST(Drives, FixedDrivesCarryTheirFileSystemsCaseFlags) {
    SKIP_UNLESS_PREPARED_PREFIX();
    const TVolume* C = ReadSystemVolumes().Find("C:");
    ASSERT_NE(C, nullptr);
    EXPECT_FALSE(C->FileSystem.empty());
    // Wine's drives, as FAT with long names and NTFS under Windows' own
    // calls, keep case but do not tell names apart by it.
    EXPECT_FALSE(C->CaseSensitive);
    EXPECT_TRUE(C->CasePreserving);
}

TEST(Drives, ReadingALabelLeavesTheErrorModeAsItWas) {
    const UINT Before = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    const TVolumeTable Volumes = ReadSystemVolumes();
    for (const TVolume& Volume : Volumes.Volumes()) {
        VolumeLabel(Volume);
        EXPECT_EQ(GetErrorMode(), UINT(SEM_NOOPENFILEERRORBOX)) << Volume.MountPoint;
    }
    // A drive letter that is not there fails to read and still restores it.
    EXPECT_EQ(VolumeLabel(TVolume{"Q:", "", "", TVolumeType::Fixed, false, true}), "");
    EXPECT_EQ(GetErrorMode(), UINT(SEM_NOOPENFILEERRORBOX));
    SetErrorMode(Before);
}

TEST(Drives, EachDriveKeepsItsCurrentFolder) {
    SKIP_UNLESS_PREPARED_PREFIX();
    TCurrentDirGuard Guard;
    SetCurrentDir("C:\\windows\\system32");
    SetCurrentDir("N:\\docs");
    // A bare drive resolves to the folder last current there, for the
    // system's own calls and for the platform's drive switch alike.
    SetCurrentDir("C:");
    EXPECT_EQ(GetCurrentDir(), "C:\\windows\\system32");
    SetCurrentDir("N:");
    EXPECT_EQ(GetCurrentDir(), "N:\\docs");
    SetCurrentVolume("C:");
    EXPECT_EQ(GetCurrentDir(), "C:\\windows\\system32");
    // A drive never visited opens at its root.
    SetCurrentVolume("D:");
    EXPECT_EQ(GetCurrentDir(), "D:\\");
}

TEST(Drives, CurrentFoldersReadAsTheDrivesWriteThem) {
    SKIP_UNLESS_PREPARED_PREFIX();
    TCurrentDirGuard Guard;
    TVolumeSnapshot Snapshot;
    const std::tuple<const char*, const char*, const char*> Cases[] = {
        // Where to go, the current directory then, its drive part.
        {"c:\\windows", "C:\\windows", "C:"},
        {"C:\\", "C:\\", "C:"},
        {"d:\\", "D:\\", "D:"},
        {"N:\\docs\\", "N:\\docs", "N:"},
        {"\\\\server\\share\\docs", "\\\\server\\share\\docs", ""},
    };
    for (const auto& [Target, Current, Drive] : Cases) {
        SetCurrentDir(Target);
        EXPECT_EQ(GetCurrentDir(), Current) << Target;
        if (*Drive) {
            EXPECT_EQ(SystemVolumes().DrivePart(GetCurrentDir()), Drive) << Target;
        }
    }
    EXPECT_EQ(ParentFolder("\\\\server\\share\\docs"), "\\\\server\\share\\");
}

TEST(Drives, ANetworkDriveListsTheSharesFolders) {
    SKIP_UNLESS_PREPARED_PREFIX();
    const std::vector<std::string> Expected = {"docs", "Games"};
    EXPECT_EQ(ListSubfolders("N:\\"), Expected);
    EXPECT_EQ(ListSubfolders("\\\\server\\share"), Expected);
}

TEST(Drives, AFailedDriveSwitchChangesNothing) {
    SKIP_UNLESS_PREPARED_PREFIX();
    TCurrentDirGuard Guard;
    SetCurrentDir("C:\\windows");
    try {
        SetCurrentDir("Q:\\");
        FAIL() << "a drive that is not there was entered";
    } catch (const EInOutError& Error) {
        EXPECT_EQ(Error.ErrorCode, 3) << Error.what();
    }
    EXPECT_EQ(GetCurrentDir(), "C:\\windows");
}
