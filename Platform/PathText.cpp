/*
 * Works out joins, parents, last names and containment of paths from their text alone. The root
 * length that RootLength finds marks the front of a path that ParentFolder never cuts and
 * NetworkShareOf returns.
 */
#include "Platform/PathText.h"

#include <algorithm>

std::string JoinPath(const std::string& Folder, const std::string& Name) {
    if (Folder.empty())
        return Name;
    if (Folder.back() == PathDelimiter)
        return Folder + Name;
    return Folder + PathDelimiter + Name;
}

namespace {

// The length of the root that begins Path: "/" on POSIX systems; on Windows
// a drive's (C:\), a share's (\\server\share\, or the share alone when
// nothing follows it) or a lone delimiter. 0 for a relative path.
size_t RootLength(const std::string& Path) {
#ifdef _WIN32
    // A drive letter: "C:\x" has a root of 3, "C:x" a root of 2.
    if (Path.size() >= 2 && Path[1] == ':')
        return Path.size() >= 3 && Path[2] == PathDelimiter ? 3 : 2;
    if (Path.compare(0, 2, "\\\\") == 0) {
        const size_t Server = Path.find(PathDelimiter, 2);
        const size_t Share =
            Server == std::string::npos ? Server : Path.find(PathDelimiter, Server + 1);
        // Without a delimiter after the server, Share is npos and the whole path counts as the
        // root, so "\\server" is its own root.
        return Share == std::string::npos ? Path.size() : Share + 1;
    }
#endif
    return !Path.empty() && Path[0] == PathDelimiter ? 1 : 0;
}

} // namespace

std::string ParentFolder(std::string Path) {
    const size_t Root = RootLength(Path);
    // Trailing delimiters are dropped, but never into the root and never below one character, so
    // "/" keeps its "/".
    while (Path.size() > std::max<size_t>(Root, 1) && Path.back() == PathDelimiter)
        Path.pop_back();
    const size_t Delimiter = Path.rfind(PathDelimiter);
    if (Delimiter == std::string::npos)
        return Path;
    // A delimiter inside the root leaves the root itself: for "/a", Root is 1 and Delimiter is 0,
    // giving "/".
    return Delimiter < Root ? Path.substr(0, Root) : Path.substr(0, Delimiter);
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

std::string NetworkShareOf(const std::string& Path) {
#ifdef _WIN32
    if (Path.compare(0, 2, "\\\\") == 0) {
        const size_t Root = RootLength(Path);
        // Drops the share's trailing delimiter when the root ends with one.
        return Path.substr(0, Path[Root - 1] == PathDelimiter ? Root - 1 : Root);
    }
#endif
    (void)Path;
    return {};
}
