#include "Platform/Directory.h"

#include "Platform/IOError.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

std::string GetCurrentDir() {
    std::string Buffer(4096, '\0');
    while (getcwd(Buffer.data(), Buffer.size()) == nullptr) {
        if (errno != ERANGE)
            RaiseIOError(errno);
        Buffer.resize(Buffer.size() * 2);
    }
    Buffer.resize(Buffer.find('\0'));
    return Buffer;
}

void SetCurrentDir(const std::string& Path) {
    if (chdir(Path.c_str()) != 0)
        RaiseIOError(errno);
}

namespace {

bool MatchesArchiveFilter(const std::string& Name) {
    if (Name.empty() || Name[0] == '.')
        return false;
    struct stat Info;
    return stat(Name.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

} // namespace

std::vector<std::string> FindFiles(const std::string& Pattern, unsigned Attributes) {
    std::vector<std::string> Matches;
    std::unique_ptr<DIR, int (*)(DIR*)> Dir(opendir("."), closedir);
    if (!Dir)
        return Matches;
    while (dirent* Entry = readdir(Dir.get())) {
        std::string Name = Entry->d_name;
        if (fnmatch(Pattern.c_str(), Name.c_str(), FNM_PERIOD) != 0)
            continue;
        if ((Attributes & faArchive) && !MatchesArchiveFilter(Name))
            continue;
        Matches.push_back(std::move(Name));
    }
    std::sort(Matches.begin(), Matches.end());
    return Matches;
}

bool FileExists(const std::string& Name) {
    struct stat Info;
    return stat(Name.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}
