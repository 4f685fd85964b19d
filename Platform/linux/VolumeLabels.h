#pragma once

#include "Platform/TVolumeTable.h"

#include <string>

// The label of a volume from the by-label links of the device manager in
// ByLabelDir: the name of the link that leads to the volume's device. Empty
// when none does.
std::string VolumeLabelIn(const TVolume& Volume, const std::string& ByLabelDir);

// Replaces the folder VolumeLabel looks in (tests pass a folder of their own
// links); an empty text restores /dev/disk/by-label.
void SetVolumeLabelDir(const std::string& ByLabelDir);
