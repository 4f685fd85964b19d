// Volume labels on Linux: the device manager's by-label links.
#include "Platform/linux/VolumeLabels.h"

#include "Platform/PathText.h"
#include "Platform/SystemVolumes.h"

#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <memory>

namespace {

// The device manager writes characters outside a safe set in link names as
// "\xNN".
std::string DecodeLabel(const std::string& Name) {
    // Each \xNN escape becomes one byte and any other backslash is kept, so "My\x20Disk" gives "My
    // Disk".
    std::string Label;
    for (size_t I = 0; I < Name.size(); ++I) {
        if (Name[I] == '\\' && I + 3 < Name.size() && Name[I + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(Name[I + 2])) &&
            std::isxdigit(static_cast<unsigned char>(Name[I + 3]))) {
            Label.push_back(static_cast<char>(std::stoi(Name.substr(I + 2, 2), nullptr, 16)));
            I += 3;
        } else {
            Label.push_back(Name[I]);
        }
    }
    return Label;
}

std::string RealPath(const std::string& Path) {
    // realpath allocates its result with malloc, so the unique_ptr frees it with std::free; an
    // empty text means the path did not resolve.
    std::unique_ptr<char, void (*)(void*)> Resolved(realpath(Path.c_str(), nullptr), std::free);
    return Resolved ? std::string(Resolved.get()) : std::string();
}

std::string& LabelDir() {
    static std::string Dir;
    return Dir;
}

} // namespace

std::string VolumeLabelIn(const TVolume& Volume, const std::string& ByLabelDir) {
    // Only a source that is an absolute path can name a device; a source such as "server:/export"
    // gets no label.
    if (Volume.Source.empty() || Volume.Source[0] != '/')
        return {};
    // Both the source and each link are resolved before they are compared, so a source reached
    // through a symbolic link still matches its device.
    std::string Device = RealPath(Volume.Source);
    if (Device.empty())
        return {};
    std::unique_ptr<DIR, int (*)(DIR*)> Dir(opendir(ByLabelDir.c_str()), closedir);
    if (!Dir)
        return {};
    // The first link that resolves to the same device wins; readdir's order decides among several.
    while (dirent* Entry = readdir(Dir.get())) {
        std::string Name = Entry->d_name;
        if (Name == "." || Name == "..")
            continue;
        if (RealPath(JoinPath(ByLabelDir, Name)) == Device)
            return DecodeLabel(Name);
    }
    return {};
}

std::string VolumeLabel(const TVolume& Volume) {
    // The folder set by SetVolumeLabelDir applies to every later call in the process.
    return VolumeLabelIn(Volume, LabelDir().empty() ? "/dev/disk/by-label" : LabelDir());
}

void SetVolumeLabelDir(const std::string& ByLabelDir) {
    LabelDir() = ByLabelDir;
}
