#pragma once

// Writes stored (uncompressed) archives in the RAR 4 format, which the rar
// command no longer writes but releases still come in: old-style volume
// names (name.rar, name.r00, name.r01, ...) and archive comments. Entry
// comments are not written (tests cover them with the scripted fake library).

#include <string>
#include <vector>

struct TRar4Entry {
    // Stored with "\" between folders, as archives made on Windows are.
    std::string Name;
    std::string Bytes;
    bool Directory = false;
};

struct TRar4Options {
    // The archive comment; none when empty.
    std::string Comment;
    // When not 0, the archive is split into volumes holding at most this many
    // bytes of entry data each (entries are split across volumes as needed).
    size_t VolumeData = 0;
};

// Writes the archive to Path (a name ending in ".rar"); returns the paths of
// the volumes written, in order. Throws std::runtime_error when it cannot write.
std::vector<std::string> WriteRar4(const std::string& Path, const std::vector<TRar4Entry>& Entries,
                                   const TRar4Options& Options = {});
