/*
 * Reads a folder tree into a map from each relative path to its file's bytes, with folders keyed
 * by a trailing slash and empty content, so a test can compare everything extracted against one
 * expected map.
 */
#include "WineArchives.h"

#include <fstream>
#include <sstream>

std::map<std::string, std::string> TreeOf(const std::filesystem::path& Root) {
    std::map<std::string, std::string> Tree;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Root)) {
        // Generic form gives forward slashes on Windows too; its UTF-8 bytes are copied unchanged
        // into the key.
        std::u8string Relative = std::filesystem::relative(Entry.path(), Root).generic_u8string();
        std::string Name(Relative.begin(), Relative.end());
        if (Entry.is_directory())
            Tree[Name + "/"] = "";
        else
            Tree[Name] = FileBytes(Entry.path());
    }
    return Tree;
}

std::string FileBytes(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}
