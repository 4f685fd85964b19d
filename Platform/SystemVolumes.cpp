/*
 * Uses a held snapshot's volumes when one exists, else reads them from the system now.
 */
#include "Platform/SystemVolumes.h"

#include "Platform/TVolumeSnapshot.h"

TVolumeTable SystemVolumes() {
    TVolumeSnapshot* Held = TVolumeSnapshot::Held();
    return Held ? Held->Volumes() : ReadSystemVolumes();
}
