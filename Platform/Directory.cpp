#include "Platform/Directory.h"

#include "Platform/IOError.h"
#include "Platform/LocaleText.h"
#include "Platform/TVolumeTable.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The last current folder of each volume, by mount point, as Windows keeps
// one per drive.
std::map<std::string, std::string>& CurrentFolders() {
    static std::map<std::string, std::string> Folders;
    return Folders;
}

std::string RawCurrentDir() {
    std::string Buffer(4096, '\0');
    while (getcwd(Buffer.data(), Buffer.size()) == nullptr) {
        if (errno != ERANGE)
            RaiseIOError(errno);
        Buffer.resize(Buffer.size() * 2);
    }
    Buffer.resize(Buffer.find('\0'));
    return Buffer;
}

std::string AsFolder(const TVolumeTable& Volumes, const std::string& Path) {
    return Path != "/" && Volumes.Find(Path) ? Path + "/" : Path;
}

} // namespace

std::string GetCurrentDir() {
    return AsFolder(SystemVolumes(), RawCurrentDir());
}

void RecordCurrentFolder() {
    std::string Path;
    try {
        Path = RawCurrentDir();
    } catch (const EInOutError&) {
        return;
    }
    TVolumeTable Volumes = SystemVolumes();
    CurrentFolders()[Volumes.VolumeOf(Path).MountPoint] = AsFolder(Volumes, Path);
}

void SetCurrentDir(const std::string& Path) {
    if (chdir(Path.c_str()) != 0)
        RaiseIOError(errno);
    RecordCurrentFolder();
}

void SetCurrentVolume(const std::string& MountPoint) {
    try {
        if (SystemVolumes().VolumeOf(RawCurrentDir()).MountPoint == MountPoint)
            return;
    } catch (const EInOutError&) {
        // A current directory that was removed lies on no volume.
    }
    // Leaving a volume keeps its folder for the way back.
    RecordCurrentFolder();
    auto Remembered = CurrentFolders().find(MountPoint);
    if (Remembered != CurrentFolders().end()) {
        if (chdir(Remembered->second.c_str()) == 0)
            return;
        CurrentFolders().erase(Remembered);
    }
    SetCurrentDir(VolumeRoot(MountPoint));
}

bool CreateDir(const std::string& Name) {
    return mkdir(Name.c_str(), 0777) == 0;
}

std::vector<std::string> ListSubfolders(const std::string& Folder) {
    std::vector<std::string> Names;
    int FolderFd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FolderFd < 0)
        return Names;
    std::unique_ptr<DIR, int (*)(DIR*)> Dir(fdopendir(FolderFd), closedir);
    if (!Dir) {
        close(FolderFd);
        return Names;
    }
    while (dirent* Entry = readdir(Dir.get())) {
        if (Entry->d_name[0] == '.')
            continue;
        bool IsFolder = Entry->d_type == DT_DIR;
        if (Entry->d_type == DT_LNK || Entry->d_type == DT_UNKNOWN) {
            struct stat Info;
            IsFolder = fstatat(FolderFd, Entry->d_name, &Info, 0) == 0 && S_ISDIR(Info.st_mode);
        }
        if (IsFolder)
            Names.emplace_back(Entry->d_name);
    }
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
    std::vector<std::string> Names;
    std::unique_ptr<DIR, int (*)(DIR*)> Dir(opendir("."), closedir);
    if (!Dir)
        return Names;
    while (dirent* Entry = readdir(Dir.get())) {
        std::string Name = Entry->d_name;
        if (Keep(Name))
            Names.push_back(std::move(Name));
    }
    std::sort(Names.begin(), Names.end());
    return Names;
}

bool MatchesArchiveFilter(const std::string& Name) {
    if (Name.empty() || Name[0] == '.')
        return false;
    struct stat Info;
    return stat(Name.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

} // namespace

std::vector<std::string> FindFiles(const std::string& Pattern, unsigned Attributes) {
    // fnmatch's own FNM_CASEFOLD would fold letters outside ASCII too, as the
    // locale says; both sides are folded here instead.
    const std::string Folded = AsciiLower(Pattern);
    return CurrentDirNames([&](const std::string& Name) {
        return fnmatch(Folded.c_str(), AsciiLower(Name).c_str(), FNM_PERIOD) == 0 &&
               (!(Attributes & faArchive) || MatchesArchiveFilter(Name));
    });
}

bool FileExists(const std::string& Name) {
    struct stat Info;
    return stat(Name.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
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
