#include "Platform/TTextFile.h"

#include "Platform/IOError.h"

#include <cstring>

namespace {

// Large blocks keep a 10 MB file to a handful of system calls.
constexpr size_t BlockSize = 1 << 20;
// Release texts are kilobytes; past this a "text" is a device, a disk image or
// a mistake, and reading on would only fill the memory.
constexpr size_t MaxTextSize = size_t(64) << 20;
constexpr char CtrlZ = 26;

} // namespace

TTextFile::TTextFile(const std::string& Name) : FFile(Name) {}

bool TTextFile::Fill() {
    if (FStart < FEnd)
        return true;
    if (FAtEnd)
        return false;
    FBuffer.resize(BlockSize);
    const size_t Count = FFile.Read(FBuffer.data(), FBuffer.size());
    FTotal += Count;
    if (FTotal > MaxTextSize)
        throw FileTooLargeError();
    FStart = 0;
    FEnd = Count;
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
    FFile.Close();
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
