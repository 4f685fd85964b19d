#pragma once

// Writes an archive in the RAR 5 format around packed data made by a test,
// for decoder paths that rar never takes on its own: one file entry whose
// data is Packed, compressed with the RAR 5 method and a dictionary of
// 128 KB << DictionaryLog, and whose checksum and size are those of
// Unpacked, what Packed must decode to.

#include <string>
#include <vector>

std::string Rar5Archive(const std::string& Name, const std::string& Packed,
                        const std::string& Unpacked, unsigned DictionaryLog);

// A stored entry (a file, or a folder without data) under any name: its
// bytes go into the header as they are, valid UTF-8 or not.
struct TRar5Entry {
    std::string Name;
    std::string Data;
    bool Folder = false;
};

// An archive of stored entries, as rar writes them on Windows.
std::string Rar5StoredArchive(const std::vector<TRar5Entry>& Entries);
