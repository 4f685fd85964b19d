#pragma once

#include <string>

// Rules on the text of paths; none of them asks the system anything.

// The character that separates the folders of a path.
#ifdef _WIN32
inline constexpr char PathDelimiter = '\\';
#else
inline constexpr char PathDelimiter = '/';
#endif

// Name joined to Folder with one delimiter between them: a Folder that ends
// with the delimiter (a volume root) gets none added, and an empty Folder
// leaves Name as it is.
std::string JoinPath(const std::string& Folder, const std::string& Name);

// The folder that holds Path: "/a" for "/a/b" and for "/a/b/", the root "/"
// for "/a" and for "/" itself; a name without any delimiter is its own parent.
// On Windows a root is a drive's (C:\ for C:\a) or a share's
// (\\server\share\ for \\server\share\a).
std::string ParentFolder(std::string Path);

// The last part of Path, after its last delimiter ("InstallPr" for
// "/opt/rel/InstallPr"); all of Path when it has no delimiter.
std::string FileNameOf(const std::string& Path);

// True when Path is Folder or lies below it. A Folder that ends with the
// delimiter (a volume root) holds every path that begins with it; any other
// holds the paths that continue it with a delimiter, so "/media/usbstick"
// does not lie below "/media/usb".
bool IsPathUnder(const std::string& Path, const std::string& Folder);

// The share a network path without a drive letter lies on ("\\server\share"
// for \\server\share\dir on Windows); empty for any other path.
std::string NetworkShareOf(const std::string& Path);
