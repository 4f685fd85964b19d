#include "Platform/Directory.h"

#include "Platform/DirectoryCalls.h"
#include "Platform/IOError.h"
#include "Platform/LocaleText.h"
#include "Platform/SystemVolumes.h"
#include "Platform/Wildcard.h"

#include <algorithm>
#include <map>

namespace {

// The last current folder of each volume, by mount point, as Windows keeps
// one per drive.
std::map<std::string, std::string>& CurrentFolders() {
    static std::map<std::string, std::string> Folders;
    return Folders;
}

std::string AsFolder(const TVolumeTable& Volumes, const std::string& Path) {
    const TVolume* Volume = Volumes.Find(Path);
    return Volume ? VolumeRoot(Volume->MountPoint) : Path;
}

} // namespace

std::string GetCurrentDir() {
    return AsFolder(SystemVolumes(), SystemCurrentDir());
}

void RecordCurrentFolder() {
    std::string Path;
    try {
        Path = SystemCurrentDir();
    } catch (const EInOutError&) {
        return;
    }
    const TVolumeTable Volumes = SystemVolumes();
    CurrentFolders()[Volumes.VolumeOf(Path).MountPoint] = AsFolder(Volumes, Path);
}

void SetCurrentDir(const std::string& Path) {
    SystemChangeDir(Path);
    RecordCurrentFolder();
}

void SetCurrentVolume(const std::string& MountPoint) {
    try {
        if (SystemVolumes().VolumeOf(SystemCurrentDir()).MountPoint == MountPoint)
            return;
    } catch (const EInOutError&) {
        // A current directory that was removed lies on no volume.
    }
    // Leaving a volume keeps its folder for the way back.
    RecordCurrentFolder();
    auto Remembered = CurrentFolders().find(MountPoint);
    if (Remembered != CurrentFolders().end()) {
        try {
            SystemChangeDir(Remembered->second);
            return;
        } catch (const EInOutError&) {
            CurrentFolders().erase(Remembered);
        }
    }
    SetCurrentDir(VolumeRoot(MountPoint));
}

std::vector<std::string> ListSubfolders(const std::string& Folder) {
    std::vector<std::string> Names = VisibleSubfolderNames(Folder);
    // Byte order first, so that of names equal but for case the one kept does
    // not depend on the order the file system happens to list them in.
    std::sort(Names.begin(), Names.end());
    std::stable_sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
        return CompareTextIgnoreCase(A, B) < 0;
    });
    Names.erase(std::unique(Names.begin(), Names.end(),
                            [](const std::string& A, const std::string& B) {
                                return CompareTextIgnoreCase(A, B) == 0;
                            }),
                Names.end());
    return Names;
}

namespace {

// Only ASCII letters fold: in UTF-8 no byte of a longer character is below
// 0x80, so the other bytes of a name stay as they are.
std::string AsciiLower(std::string Text) {
    for (char& Byte : Text)
        if (Byte >= 'A' && Byte <= 'Z')
            Byte = char(Byte - 'A' + 'a');
    return Text;
}

// The names in the current directory that pass Keep, in byte order.
template <typename TKeep> std::vector<std::string> CurrentDirNames(TKeep Keep) {
    std::vector<std::string> Names = CurrentDirEntryNames();
    Names.erase(std::remove_if(Names.begin(), Names.end(),
                               [&](const std::string& Name) { return !Keep(Name); }),
                Names.end());
    std::sort(Names.begin(), Names.end());
    return Names;
}

} // namespace

std::vector<std::string> FindFiles(const std::string& Pattern, unsigned Attributes) {
    // Both sides are folded here: a match that folded letters itself would
    // fold those outside ASCII too, as the locale says.
    const std::string Folded = AsciiLower(Pattern);
    return CurrentDirNames([&](const std::string& Name) {
        return MatchesWildcard(Folded, AsciiLower(Name)) &&
               (!(Attributes & faArchive) || IsArchiveFile(Name));
    });
}

bool SameNameIgnoringCase(const std::string& A, const std::string& B) {
    return AsciiLower(A) == AsciiLower(B);
}

std::string FindExistingName(const std::string& Name) {
    // A folder that may be entered but not read still finds a name as written.
    if (FileExists(Name))
        return Name;
    const std::vector<std::string> Names = CurrentDirNames([&](const std::string& Candidate) {
        return SameNameIgnoringCase(Candidate, Name) && FileExists(Candidate);
    });
    return Names.empty() ? std::string() : Names.front();
}
