#pragma once

// Writes an archive in the RAR 5 format around packed data made by a test,
// for decoder paths that rar never takes on its own: one file entry whose
// data is Packed, compressed with the RAR 5 method and a dictionary of
// 128 KB << DictionaryLog, and whose checksum and size are those of
// Unpacked, what Packed must decode to.

#include <string>

std::string Rar5Archive(const std::string& Name, const std::string& Packed,
                        const std::string& Unpacked, unsigned DictionaryLog);
