#include "Platform/TSavedCurrentDir.h"

#include "Platform/Directory.h"
#include "Platform/DirectoryCalls.h"
#include "Platform/win32/SystemError.h"
#include "Platform/WideText.h"

#include <windows.h>

namespace {

HANDLE AsHandle(std::intptr_t Handle) {
    return reinterpret_cast<HANDLE>(Handle);
}

// The path of an open folder as the system names it now, without the
// "\\?\" form GetFinalPathNameByHandle gives it.
std::wstring FolderPath(HANDLE Folder) {
    std::wstring Buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length = GetFinalPathNameByHandleW(Folder, Buffer.data(), DWORD(Buffer.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (Length == 0)
            RaiseLastSystemError();
        if (Length < Buffer.size()) {
            Buffer.resize(Length);
            break;
        }
        Buffer.resize(Length + 1);
    }
    if (Buffer.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        return L"\\\\" + Buffer.substr(8);
    if (Buffer.compare(0, 4, L"\\\\?\\") == 0)
        return Buffer.substr(4);
    return Buffer;
}

} // namespace

TSavedCurrentDir::TSavedCurrentDir() {
    // Without FILE_SHARE_DELETE the folder cannot be removed or renamed
    // while it is remembered, so its path leads back to it.
    HANDLE Folder = CreateFileW(L".", FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (Folder == INVALID_HANDLE_VALUE)
        RaiseLastSystemError();
    FHandle = reinterpret_cast<std::intptr_t>(Folder);
}

TSavedCurrentDir::~TSavedCurrentDir() {
    CloseHandle(AsHandle(FHandle));
}

void TSavedCurrentDir::Restore() {
    SystemChangeDir(Narrow(FolderPath(AsHandle(FHandle))));
    RecordCurrentFolder();
}
