#pragma once

#include <string>

// What loading a shared library came to.
struct TLibraryLoad {
    bool Loaded = false;
    // The library the loader could not find, when that stopped the load (the
    // library itself or one it needs); empty otherwise.
    std::string MissingLibrary;
    // The loader's own words on the failure.
    std::string Reason;
};

// Loads the shared library at Path and keeps it loaded for the rest of the
// process's life.
TLibraryLoad LoadSharedLibrary(const std::string& Path);
