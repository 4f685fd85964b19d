#include "Platform/TTextFile.h"

#include "Platform/IOError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Large blocks keep a 10 MB file to a handful of system calls.
constexpr size_t BlockSize = 1 << 20;
// Release texts are kilobytes; past this a "text" is a device, a disk image or
// a mistake, and reading on would only fill the memory.
constexpr size_t MaxTextSize = size_t(64) << 20;
constexpr char CtrlZ = 26;

} // namespace

TTextFile::TTextFile(const std::string& Name) {
    // O_NONBLOCK keeps a FIFO of the name from blocking the window forever
    // while it waits for a writer; regular files are not affected by it.
    do
        FHandle = open(Name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (FHandle < 0 && errno == EINTR);
    if (FHandle < 0)
        RaiseIOError(errno);
}

TTextFile::~TTextFile() {
    if (FHandle >= 0)
        close(FHandle);
}

bool TTextFile::Fill() {
    if (FStart < FEnd)
        return true;
    if (FAtEnd)
        return false;
    FBuffer.resize(BlockSize);
    ssize_t Count;
    do
        Count = read(FHandle, FBuffer.data(), FBuffer.size());
    while (Count < 0 && errno == EINTR);
    if (Count < 0)
        RaiseIOError(errno);
    FTotal += static_cast<size_t>(Count);
    if (FTotal > MaxTextSize)
        RaiseIOError(EFBIG);
    FStart = 0;
    FEnd = static_cast<size_t>(Count);
    if (Count == 0)
        FAtEnd = true;
    else if (const void* Stop = std::memchr(FBuffer.data(), CtrlZ, FEnd)) {
        FEnd = static_cast<size_t>(static_cast<const char*>(Stop) - FBuffer.data());
        FAtEnd = true;
    }
    return FStart < FEnd;
}

bool TTextFile::Eof() {
    return !Fill();
}

std::string TTextFile::ReadLine() {
    std::string Line;
    while (Fill()) {
        const char* Begin = FBuffer.data() + FStart;
        size_t Available = FEnd - FStart;
        const void* Return = std::memchr(Begin, '\r', Available);
        if (!Return) {
            Line.append(Begin, Available);
            FStart = FEnd;
            continue;
        }
        size_t Length = static_cast<size_t>(static_cast<const char*>(Return) - Begin);
        Line.append(Begin, Length);
        FStart += Length + 1;
        if (Fill() && FBuffer[FStart] == '\n')
            ++FStart;
        break;
    }
    return Line;
}

void TTextFile::Close() {
    int Handle = FHandle;
    FHandle = -1;
    if (close(Handle) != 0)
        RaiseIOError(errno);
}

std::vector<std::string> ReadTextLines(const std::string& Name) {
    TTextFile File(Name);
    std::vector<std::string> Lines;
    do
        Lines.push_back(File.ReadLine());
    while (!File.Eof());
    File.Close();
    return Lines;
}
