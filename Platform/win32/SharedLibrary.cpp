#include "Platform/SharedLibrary.h"

#include "Platform/PathText.h"
#include "Platform/WideText.h"

#include <windows.h>

namespace {

std::string SystemMessage(DWORD Code) {
    wchar_t* Text = nullptr;
    const DWORD Length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
    std::wstring Message = Length && Text ? std::wstring(Text, Length) : std::wstring();
    LocalFree(Text);
    while (!Message.empty() &&
           (Message.back() == L'\n' || Message.back() == L'\r' || Message.back() == L' '))
        Message.pop_back();
    return Message.empty() ? "error " + std::to_string(Code) : Narrow(Message);
}

} // namespace

TLibraryLoad LoadSharedLibrary(const std::string& Path) {
    TLibraryLoad Load;
    const std::wstring WidePath = Widen(Path);
    if (LoadLibraryExW(WidePath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
        Load.Loaded = true;
        return Load;
    }
    const DWORD Code = GetLastError();
    Load.Reason = SystemMessage(Code);
    // The system does not name a missing library that the one loaded needs;
    // only the library itself can be named, when it is not there.
    if (Code == ERROR_MOD_NOT_FOUND &&
        GetFileAttributesW(WidePath.c_str()) == INVALID_FILE_ATTRIBUTES)
        Load.MissingLibrary = FileNameOf(Path);
    return Load;
}
