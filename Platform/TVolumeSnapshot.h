#pragma once

#include "Platform/TVolumeTable.h"

#include <optional>

// One reading of the system's volumes for the length of a user action. While
// the object lives, SystemVolumes() reads the system at most once on the
// calling thread and hands out that reading, however many folder and volume
// steps the action takes. A snapshot taken while another is held on the same
// thread shares the outer one, so a command may call others that take their
// own. Hold it for one action only: mounts made meanwhile are not seen.
class TVolumeSnapshot {
public:
    TVolumeSnapshot();
    ~TVolumeSnapshot();
    TVolumeSnapshot(const TVolumeSnapshot&) = delete;
    TVolumeSnapshot& operator=(const TVolumeSnapshot&) = delete;

    // The outermost snapshot held on this thread, or nullptr.
    static TVolumeSnapshot* Held();
    // The reading, taken from the system on the first call.
    const TVolumeTable& Volumes();

private:
    std::optional<TVolumeTable> FVolumes;
};
