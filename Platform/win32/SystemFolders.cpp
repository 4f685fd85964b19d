/*
 * Answers the running executable's full path, a fixed default destination and the root of the
 * Windows folder's drive, with fixed fallbacks where the system gives no usable answer.
 */
#include "Platform/SystemFolders.h"

#include "Platform/WideText.h"

#include <windows.h>

std::string ExecutablePath() {
    std::wstring Buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length = GetModuleFileNameW(nullptr, Buffer.data(), DWORD(Buffer.size()));
        if (Length == 0)
            return {};
        // A full buffer means the name was cut.
        if (Length < Buffer.size()) {
            Buffer.resize(Length);
            return Narrow(Buffer);
        }
        // Grows 260 to 520 to 1040 until the name fits.
        Buffer.resize(Buffer.size() * 2);
    }
}

std::string DefaultDestination() {
    return "c:\\tmp";
}

std::string SystemRoot() {
    wchar_t Windows[MAX_PATH + 1] = {};
    const UINT Length = GetSystemWindowsDirectoryW(Windows, MAX_PATH + 1);
    // Above MAX_PATH the call reports a size needed, not a path.
    if (Length >= 3 && Length <= MAX_PATH && Windows[1] == L':')
        return Narrow(std::wstring{wchar_t(towupper(Windows[0])), L':', L'\\'});
    return "C:\\";
}
