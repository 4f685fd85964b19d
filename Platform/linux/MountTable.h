#pragma once

#include "Platform/TVolumeTable.h"

#include <functional>
#include <string>

// The volumes of a Linux mount table: the text of /proc/self/mountinfo or of
// /proc/mounts. Pseudo file systems, bind-mounted single files and system
// tmpfs mounts other than /tmp are left out; "/" is always among them.
// BlockClassDir is where the removable flags of block devices are read
// (sysfs's class/block folder).
TVolumeTable ParseMountTable(const std::string& MountTable,
                             const std::string& BlockClassDir = "/sys/class/block");

// Replaces where the system's volumes are read from (tests pass fixture
// tables); an empty function restores /proc/self/mountinfo.
void SetMountTableSource(std::function<std::string()> Source);
