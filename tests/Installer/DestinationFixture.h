#pragma once

// A temporary tree whose folders a fixture mount table declares as volumes,
// beside the real root file system:
//   disk   ext4, label "Data", with games/demo
//   stick  vfat on a floppy device (removable)
//   fat    msdos (FAT without long names), label-less: names compare without
//          regard to case and are kept in one case only
//   cd     iso9660, label "Release CD"
//   share  cifs from //Server/Share
//   ram    tmpfs
//   gone   ext4 whose mount point does not exist (a volume that cannot be
//          entered)
// plus pseudo file systems and a file bound over a file, which are left out.
// The current directory, the mount table, the label links and the message box
// seam are restored afterwards; boxes and error reports are recorded in Shown,
// and every reading of the mount table counts in MountTableReads.

#include "Controls/TMessageBox.h"
#include "tests/Installer/ShownRows.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TDestinationFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The texts shown by message boxes and error reports, in order.
    std::vector<std::string> ShownTexts() const;
    std::string Vol(const std::string& Name) const { return Tree / Name; }

    TTempDir Tree;
    std::string LabelDir;
    std::vector<TMessageBoxRequest> Shown;
    int MountTableReads = 0;

private:
    std::string FSavedDir;
};
