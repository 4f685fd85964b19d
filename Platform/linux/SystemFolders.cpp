#include "Platform/SystemFolders.h"

#include <unistd.h>

std::string ExecutablePath() {
    // The link names the file itself, however the program was started.
    std::string Buffer(4096, '\0');
    for (;;) {
        const ssize_t Length = readlink("/proc/self/exe", Buffer.data(), Buffer.size());
        if (Length <= 0)
            return {};
        if (size_t(Length) < Buffer.size())
            return Buffer.substr(0, size_t(Length));
        Buffer.resize(Buffer.size() * 2);
    }
}

std::string DefaultDestination() {
    return "/tmp";
}

std::string SystemRoot() {
    return "/";
}
