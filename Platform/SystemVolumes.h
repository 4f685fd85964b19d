#pragma once

#include "Platform/TVolumeTable.h"

#include <string>

// The system's volumes: those of the snapshot held for the user action in
// progress (TVolumeSnapshot), else read from the system now.
TVolumeTable SystemVolumes();

// Reads the system's volumes now, past any snapshot.
TVolumeTable ReadSystemVolumes();

// The label of a volume, as the system names it; empty when it has none.
std::string VolumeLabel(const TVolume& Volume);
