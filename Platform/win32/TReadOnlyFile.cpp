#include "Platform/TReadOnlyFile.h"

#include "Platform/win32/SystemError.h"
#include "Platform/WideText.h"

#include <windows.h>

#include <algorithm>

namespace {

HANDLE AsHandle(std::intptr_t Handle) {
    return reinterpret_cast<HANDLE>(Handle);
}

} // namespace

TReadOnlyFile::TReadOnlyFile(const std::string& Name) {
    // Others may go on writing or even delete the file while it is read.
    HANDLE Handle = CreateFileW(Widen(Name).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (Handle == INVALID_HANDLE_VALUE)
        RaiseLastSystemError();
    FHandle = reinterpret_cast<std::intptr_t>(Handle);
}

TReadOnlyFile::~TReadOnlyFile() {
    if (FHandle != -1)
        CloseHandle(AsHandle(FHandle));
}

size_t TReadOnlyFile::Read(char* Buffer, size_t Size) {
    DWORD Count = 0;
    const DWORD Wanted = DWORD(std::min<size_t>(Size, 1u << 30));
    if (!ReadFile(AsHandle(FHandle), Buffer, Wanted, &Count, nullptr)) {
        // A pipe whose writer has gone has come to its end.
        if (GetLastError() == ERROR_BROKEN_PIPE)
            return 0;
        RaiseLastSystemError();
    }
    return Count;
}

void TReadOnlyFile::Close() {
    HANDLE Handle = AsHandle(FHandle);
    FHandle = -1;
    if (!CloseHandle(Handle))
        RaiseLastSystemError();
}
