#pragma once

#include <string>
#include <vector>

// The system's directory calls that the rules of Directory.cpp are built on.
// Each system's folder has their bodies; paths are the system's multibyte
// text, and failures that raise are EInOutError with the system's code.

// The current directory as the system reports it.
std::string SystemCurrentDir();

// Makes Path the current directory; raises, changing nothing, on failure.
void SystemChangeDir(const std::string& Path);

// The names of the folders in Folder that are not hidden (a link to a folder
// counts), in no particular order; none when Folder cannot be read.
std::vector<std::string> VisibleSubfolderNames(const std::string& Folder);

// The names of every entry of the current directory, hidden ones included,
// in no particular order; none when it cannot be read.
std::vector<std::string> CurrentDirEntryNames();

// True when Name is what the attribute filter faArchive yields: a regular
// file (a link to one counts) that is not hidden.
bool IsArchiveFile(const std::string& Name);
