#pragma once

#include <string>
#include <vector>

// Attribute filter of a directory search. Only "archive" is used: it yields
// regular files (a link to one counts) whose names do not begin with ".".
constexpr unsigned faArchive = 32;

// The process's current directory as a full path ("/" for the root).
std::string GetCurrentDir();

// Makes Path the current directory; raises EInOutError on failure and leaves
// the current directory unchanged.
void SetCurrentDir(const std::string& Path);

// Searches the current directory for names matching Pattern ("*.rar",
// "file_id.diz"; '*' and '?' as wildcards, letter case significant) with the
// attribute filter faArchive. The matches come in byte order of their names,
// so the last one is the greatest.
std::vector<std::string> FindFiles(const std::string& Pattern, unsigned Attributes);

// True when Name (relative to the current directory or absolute) is an entry
// that is not a directory; hidden and system files count.
bool FileExists(const std::string& Name);
