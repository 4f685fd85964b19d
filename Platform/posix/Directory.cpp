// The POSIX bodies of the directory calls: hidden names begin with ".".
#include "Platform/Directory.h"
#include "Platform/DirectoryCalls.h"
#include "Platform/posix/ErrnoError.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

std::string SystemCurrentDir() {
    // getcwd fails with ERANGE while the buffer is too small; the buffer doubles from 4096 until
    // the path fits, and any other errno is raised.
    std::string Buffer(4096, '\0');
    while (getcwd(Buffer.data(), Buffer.size()) == nullptr) {
        if (errno != ERANGE)
            RaiseIOError(errno);
        Buffer.resize(Buffer.size() * 2);
    }
    // The path ends at the first NUL, which drops the unused tail of the larger buffer.
    Buffer.resize(Buffer.find('\0'));
    return Buffer;
}

void SystemChangeDir(const std::string& Path) {
    if (chdir(Path.c_str()) != 0)
        RaiseIOError(errno);
}

bool CreateDir(const std::string& Name) {
    return mkdir(Name.c_str(), 0777) == 0;
}

std::vector<std::string> VisibleSubfolderNames(const std::string& Folder) {
    std::vector<std::string> Names;
    // The folder is opened as a descriptor so that fstatat can look up entries relative to it
    // without building paths.
    int FolderFd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FolderFd < 0)
        return Names;
    std::unique_ptr<DIR, int (*)(DIR*)> Dir(fdopendir(FolderFd), closedir);
    // When fdopendir fails the descriptor stays open and is closed here; on success closedir
    // closes it.
    if (!Dir) {
        close(FolderFd);
        return Names;
    }
    while (dirent* Entry = readdir(Dir.get())) {
        // This also skips "." and "..".
        if (Entry->d_name[0] == '.')
            continue;
        bool IsFolder = Entry->d_type == DT_DIR;
        // A link, or an entry whose type the file system does not report, needs a stat that
        // follows links: a link to a folder counts, a broken link does not.
        if (Entry->d_type == DT_LNK || Entry->d_type == DT_UNKNOWN) {
            struct stat Info;
            IsFolder = fstatat(FolderFd, Entry->d_name, &Info, 0) == 0 && S_ISDIR(Info.st_mode);
        }
        if (IsFolder)
            Names.emplace_back(Entry->d_name);
    }
    return Names;
}

std::vector<std::string> CurrentDirEntryNames() {
    std::vector<std::string> Names;
    std::unique_ptr<DIR, int (*)(DIR*)> Dir(opendir("."), closedir);
    if (!Dir)
        return Names;
    while (dirent* Entry = readdir(Dir.get())) {
        std::string Name = Entry->d_name;
        if (Name != "." && Name != "..")
            Names.push_back(std::move(Name));
    }
    return Names;
}

bool IsArchiveFile(const std::string& Name) {
    if (Name.empty() || Name[0] == '.')
        return false;
    struct stat Info;
    // stat follows links, so a link to a regular file counts.
    return stat(Name.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

bool FileExists(const std::string& Name) {
    struct stat Info;
    // Anything that exists and is not a folder counts, devices and FIFOs included.
    return stat(Name.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}
