#include "Platform/PathText.h"

std::string JoinPath(const std::string& Folder, const std::string& Name) {
    if (Folder.empty())
        return Name;
    if (Folder.back() == PathDelimiter)
        return Folder + Name;
    return Folder + PathDelimiter + Name;
}

std::string ParentFolder(std::string Path) {
    while (Path.size() > 1 && Path.back() == PathDelimiter)
        Path.pop_back();
    const size_t Delimiter = Path.rfind(PathDelimiter);
    if (Delimiter == std::string::npos)
        return Path;
    return Delimiter == 0 ? std::string(1, PathDelimiter) : Path.substr(0, Delimiter);
}

std::string FileNameOf(const std::string& Path) {
    const size_t Delimiter = Path.rfind(PathDelimiter);
    return Delimiter == std::string::npos ? Path : Path.substr(Delimiter + 1);
}

bool IsPathUnder(const std::string& Path, const std::string& Folder) {
    if (Path == Folder)
        return true;
    if (Folder.empty() || Path.size() <= Folder.size() ||
        Path.compare(0, Folder.size(), Folder) != 0)
        return false;
    return Folder.back() == PathDelimiter || Path[Folder.size()] == PathDelimiter;
}
