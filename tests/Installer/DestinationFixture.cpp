/*
 * Builds a temporary tree of folders and empty device files for each test, a mount table in the
 * kernel's mountinfo line format that names those folders as volumes, and a folder of label links
 * to the device files. It then points the mount table and label seams at them and records each
 * message box in Shown. TearDown clears the three seams and returns to the saved current
 * directory, so tests may move it freely.
 */
#include "tests/Installer/DestinationFixture.h"

#include "Platform/Directory.h"
#include "Platform/linux/MountTable.h"
#include "Platform/linux/VolumeLabels.h"
#include "tests/Faces/FakeMessageBoxes.h"

#include <filesystem>

namespace fs = std::filesystem;

void TDestinationFixture::SetUp() {
    FSavedDir = GetCurrentDir();
    fs::create_directories(Vol("disk/games/demo"));
    for (const char* Name : {"stick", "fat", "cd", "share", "ram", "dev"})
        fs::create_directory(Vol(Name));
    for (const char* Device : {"sda2", "sdc1", "sr0"})
        WriteFile(Vol("dev/") + Device, "");
    WriteFile(Vol("hosts"), "");
    LabelDir = Vol("by-label");
    fs::create_directory(LabelDir);
    // The links are relative to LabelDir, so each resolves to a device file in the tree that a
    // volume's source names; fat's sdc1 has no link and stays label-less.
    fs::create_symlink("../dev/sda2", LabelDir + "/Data");
    fs::create_symlink("../dev/sr0", LabelDir + "/Release\\x20CD");

    auto Line = [](const std::string& MountPoint, const std::string& Type,
                   const std::string& Source) {
        return "30 1 0:30 / " + MountPoint + " rw - " + Type + " " + Source + " rw\n";
    };
    std::string Table =
        Line("/", "ext4", "/dev/root-of-test") + Line("/proc", "proc", "proc") +
        Line("/dev/shm", "tmpfs", "tmpfs") + Line(Vol("disk"), "ext4", Vol("dev/sda2")) +
        Line(Vol("stick"), "vfat", "/dev/fd0") + Line(Vol("fat"), "msdos", Vol("dev/sdc1")) +
        Line(Vol("cd"), "iso9660", Vol("dev/sr0")) + Line(Vol("share"), "cifs", "//Server/Share") +
        Line(Vol("ram"), "tmpfs", "tmpfs") + Line(Vol("gone"), "ext4", "/dev/sdd1") +
        Line(Vol("hosts"), "ext4", "/dev/sda1");
    // The table is captured by value and each call counts one read, which tests reset and compare
    // to see how often a command reads it.
    SetMountTableSource([this, Table] {
        ++MountTableReads;
        return Table;
    });
    SetVolumeLabelDir(LabelDir);
    RecordMessageBoxes([this](const TMessageBoxRequest& Request) { Shown.push_back(Request); });
}

void TDestinationFixture::TearDown() {
    RecordMessageBoxes({});
    SetVolumeLabelDir({});
    SetMountTableSource({});
    SetCurrentDir(FSavedDir);
}

std::vector<std::string> TDestinationFixture::ShownTexts() const {
    std::vector<std::string> Texts;
    for (const TMessageBoxRequest& Request : Shown)
        Texts.push_back(Request.Text);
    return Texts;
}
