// The Windows bodies of the directory calls: hidden and system are the
// files' own attributes, and each drive keeps its current folder.
#include "Platform/Directory.h"
#include "Platform/DirectoryCalls.h"
#include "Platform/win32/SystemError.h"
#include "Platform/WideText.h"

#include <windows.h>

#include <memory>
#include <type_traits>

namespace {

using TFindHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, decltype(&FindClose)>;

std::wstring WideCurrentDir() {
    std::wstring Buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length = GetCurrentDirectoryW(DWORD(Buffer.size()), Buffer.data());
        if (Length == 0)
            RaiseLastSystemError();
        if (Length < Buffer.size()) {
            Buffer.resize(Length);
            return Buffer;
        }
        // Too small: Length is the size needed, its NUL included.
        Buffer.resize(Length);
    }
}

bool IsDotName(const wchar_t* Name) {
    return Name[0] == L'.' && (Name[1] == 0 || (Name[1] == L'.' && Name[2] == 0));
}

// Calls Visit with every entry that Pattern finds.
template <typename TVisit> void FindEach(const std::wstring& Pattern, TVisit Visit) {
    WIN32_FIND_DATAW Data;
    TFindHandle Find(FindFirstFileExW(Pattern.c_str(), FindExInfoBasic, &Data,
                                      FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH),
                     FindClose);
    if (Find.get() == INVALID_HANDLE_VALUE) {
        Find.release();
        return;
    }
    do
        if (!IsDotName(Data.cFileName))
            Visit(Data);
    while (FindNextFileW(Find.get(), &Data));
}

} // namespace

std::string SystemCurrentDir() {
    std::wstring Path = WideCurrentDir();
    // The system keeps the letter as it was written ("c:\tmp"); drives are
    // told apart by their upper-case letters.
    if (Path.size() >= 2 && Path[1] == L':' && Path[0] >= L'a' && Path[0] <= L'z')
        Path[0] = wchar_t(Path[0] - L'a' + L'A');
    return Narrow(Path);
}

void SystemChangeDir(const std::string& Path) {
    // A bare drive ("D:") resolves to that drive's current folder, which the
    // system keeps in the environment variable "=D:".
    if (!SetCurrentDirectoryW(Widen(Path).c_str()))
        RaiseLastSystemError();
    const std::wstring Now = WideCurrentDir();
    if (Now.size() >= 2 && Now[1] == L':') {
        const wchar_t Letter = wchar_t(towupper(Now[0]));
        const wchar_t Name[] = {L'=', Letter, L':', 0};
        SetEnvironmentVariableW(Name, Now.c_str());
    }
}

bool CreateDir(const std::string& Name) {
    return CreateDirectoryW(Widen(Name).c_str(), nullptr) != 0;
}

std::vector<std::string> VisibleSubfolderNames(const std::string& Folder) {
    std::vector<std::string> Names;
    std::wstring Pattern = Widen(Folder);
    if (!Pattern.empty() && Pattern.back() != L'\\' && Pattern.back() != L'/')
        Pattern += L'\\';
    Pattern += L"*";
    constexpr DWORD Shown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    FindEach(Pattern, [&](const WIN32_FIND_DATAW& Data) {
        if ((Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(Data.dwFileAttributes & Shown))
            Names.push_back(Narrow(Data.cFileName));
    });
    return Names;
}

std::vector<std::string> CurrentDirEntryNames() {
    std::vector<std::string> Names;
    FindEach(L"*", [&](const WIN32_FIND_DATAW& Data) { Names.push_back(Narrow(Data.cFileName)); });
    return Names;
}

bool IsArchiveFile(const std::string& Name) {
    const DWORD Attributes = GetFileAttributesW(Widen(Name).c_str());
    constexpr DWORD Excluded =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return Attributes != INVALID_FILE_ATTRIBUTES && !(Attributes & Excluded);
}

bool FileExists(const std::string& Name) {
    const DWORD Attributes = GetFileAttributesW(Widen(Name).c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && !(Attributes & FILE_ATTRIBUTE_DIRECTORY);
}
