/*
 * A thread-local pointer marks the outermost live snapshot on each thread, and the system's
 * volumes are read lazily on the first Volumes call.
 */
#include "Platform/TVolumeSnapshot.h"

#include "Platform/SystemVolumes.h"

namespace {

thread_local TVolumeSnapshot* HeldSnapshot = nullptr;

} // namespace

TVolumeSnapshot::TVolumeSnapshot() {
    // Only the first snapshot on the thread registers, so nested ones are reached through Held as
    // the outer one.
    if (!HeldSnapshot)
        HeldSnapshot = this;
}

TVolumeSnapshot::~TVolumeSnapshot() {
    if (HeldSnapshot == this)
        HeldSnapshot = nullptr;
}

TVolumeSnapshot* TVolumeSnapshot::Held() {
    return HeldSnapshot;
}

const TVolumeTable& TVolumeSnapshot::Volumes() {
    if (!FVolumes)
        FVolumes = ReadSystemVolumes();
    return *FVolumes;
}
