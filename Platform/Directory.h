#pragma once

#include <string>
#include <vector>

// Attribute filter of a directory search. Only "archive" is used: it yields
// regular files (a link to one counts) that are not hidden (on POSIX systems,
// whose names do not begin with ".").
constexpr unsigned faArchive = 32;

// The process's current directory as a full path: a volume's root ends with
// "/" ("/", "/media/usb/"), any other folder has no trailing "/".
std::string GetCurrentDir();

// Makes Path the current directory; raises EInOutError on failure and leaves
// the current directory unchanged. On success the new current directory is
// also kept as the current folder of its volume.
void SetCurrentDir(const std::string& Path);

// Makes the current folder of the volume mounted at MountPoint the current
// directory, as changing to a bare drive does: the current directory itself
// when it lies on that volume, else the folder last current there, else the
// volume's root. A remembered folder that cannot be entered any more is
// forgotten for the root. Raises EInOutError when the root cannot be entered.
void SetCurrentVolume(const std::string& MountPoint);

// Keeps the current directory as the current folder of its volume.
void RecordCurrentFolder();

// Creates one directory level (relative to the current directory or
// absolute); returns false when it cannot, e.g. because the name exists or
// its parent does not.
bool CreateDir(const std::string& Name);

// The subfolders of Folder that a user is shown: directories (a link to one
// counts) whose names do not begin with ".". Sorted without regard to case in
// the user's locale; of names equal but for case only the one first in byte
// order is kept. An unreadable folder has none.
std::vector<std::string> ListSubfolders(const std::string& Folder);

// Searches the current directory for names matching Pattern ("*.rar",
// "file_id.diz"; '*' and '?' as wildcards) without regard to ASCII letter
// case, as Windows finds files, with the attribute filter faArchive. The
// matches come in byte order of their names, so the last one is the greatest.
std::vector<std::string> FindFiles(const std::string& Pattern, unsigned Attributes);

// True when Name (relative to the current directory or absolute) is an entry
// that is not a directory; hidden and system files count.
bool FileExists(const std::string& Name);

// The name of the entry of the current directory that is Name without regard
// to ASCII letter case and is not a directory (hidden and system files
// count): Name itself when it exists as written, else the first such name in
// byte order; empty when there is none.
std::string FindExistingName(const std::string& Name);

// True when A and B are the same name without regard to ASCII letter case.
bool SameNameIgnoringCase(const std::string& A, const std::string& B);
