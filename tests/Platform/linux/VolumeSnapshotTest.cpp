#include "Platform/Directory.h"
#include "Platform/SystemVolumes.h"
#include "Platform/TVolumeSnapshot.h"
#include "Platform/linux/MountTable.h"

#include <gtest/gtest.h>

namespace {

// Counts the readings of a fixture mount table whose second volume can be
// changed between readings.
class VolumeSnapshotTest : public testing::Test {
protected:
    void SetUp() override {
        SetMountTableSource([this] {
            ++Reads;
            return "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:2 / " + Second +
                   " rw - ext4 /dev/sda2 rw\n";
        });
    }
    void TearDown() override { SetMountTableSource({}); }

    int Reads = 0;
    std::string Second = "/first";
};

} // namespace

TEST_F(VolumeSnapshotTest, WithoutASnapshotEveryLookReads) {
    SystemVolumes();
    SystemVolumes();
    EXPECT_EQ(Reads, 2);
}

TEST_F(VolumeSnapshotTest, ASnapshotReadsOnceAndOnlyWhenAsked) {
    {
        TVolumeSnapshot Snapshot;
        EXPECT_EQ(Reads, 0);
        EXPECT_NE(SystemVolumes().Find("/first"), nullptr);
        // A mount made meanwhile is not seen while the snapshot lives.
        Second = "/second";
        EXPECT_NE(SystemVolumes().Find("/first"), nullptr);
        EXPECT_EQ(&Snapshot.Volumes(), &TVolumeSnapshot::Held()->Volumes());
        {
            // A snapshot within shares the outer one.
            TVolumeSnapshot Inner;
            EXPECT_NE(SystemVolumes().Find("/first"), nullptr);
            EXPECT_EQ(TVolumeSnapshot::Held(), &Snapshot);
        }
        EXPECT_EQ(TVolumeSnapshot::Held(), &Snapshot);
        EXPECT_EQ(Reads, 1);
    }
    EXPECT_EQ(TVolumeSnapshot::Held(), nullptr);
    EXPECT_NE(SystemVolumes().Find("/second"), nullptr);
    EXPECT_EQ(Reads, 2);
}

// The directory calls look up volumes at every step; under a snapshot the
// steps of one command read the table once.
TEST_F(VolumeSnapshotTest, DirectoryStepsShareTheSnapshot) {
    const std::string Start = GetCurrentDir();
    Reads = 0;
    {
        TVolumeSnapshot Snapshot;
        SetCurrentDir("/");
        SetCurrentVolume("/");
        GetCurrentDir();
        SetCurrentDir(Start);
    }
    EXPECT_EQ(Reads, 1);
}
