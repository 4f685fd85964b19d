#include "RARArc/win32/LibraryUtf8.h"

#include "Platform/WideText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Text in the ANSI code page; characters it lacks become its default
// character.
std::string AnsiText(const std::wstring& Wide) {
    const int Length =
        WideCharToMultiByte(CP_ACP, 0, Wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (Length <= 1)
        return {};
    std::string Text(size_t(Length), '\0');
    WideCharToMultiByte(CP_ACP, 0, Wide.c_str(), -1, Text.data(), Length, nullptr, nullptr);
    Text.resize(size_t(Length - 1));
    return Text;
}

// Text copied into one of the library's fixed fields, cut at a character
// boundary when it does not fit.
template <size_t Size> void CopyUtf8(char (&Field)[Size], const wchar_t* Wide) {
    std::string Text = Narrow(Wide);
    size_t Length = std::min(Text.size(), Size - 1);
    while (Length > 0 && Length < Text.size() && (Text[Length] & 0xC0) == 0x80)
        --Length;
    std::memcpy(Field, Text.data(), Length);
    Field[Length] = '\0';
}

// The library's newer callback, answering only the volume messages, with the
// old-style callback in UserData; anything else is answered as when there is
// no callback.
int WideVolumeCallback(TUnRARMessage Message, TUnRARParam UserData, TUnRARParam Name,
                       TUnRARParam Mode) {
    if (Message == UCM_CHANGEVOLUME || Message == UCM_PROCESSDATA)
        return 0;
    if (Message != UCM_CHANGEVOLUMEW)
        return -1;
    wchar_t* Wide = reinterpret_cast<wchar_t*>(Name);
    const std::string Given = Narrow(Wide);
    // The library's name buffers hold NM (2048) characters.
    constexpr size_t NameSize = 2048;
    std::string Text = Given;
    Text.resize(NameSize);
    const int Result = reinterpret_cast<CHANGEVOLPROC>(UserData)(Text.data(), int(Mode));
    Text.resize(std::strlen(Text.c_str()));
    if (Text != Given) {
        const std::wstring Changed = Widen(Text);
        const size_t Length = std::min(Changed.size(), NameSize - 1);
        std::wmemcpy(Wide, Changed.data(), Length);
        Wide[Length] = L'\0';
    }
    // The old callback stops the library with 0, the newer one with -1.
    return Result == 0 ? -1 : 1;
}

} // namespace

void* OpenArchiveUtf8(RAROpenArchiveDataEx* ArchiveData) {
    // The library takes the wide name when there is one.
    std::wstring Name = ArchiveData->ArcName ? Widen(ArchiveData->ArcName) : std::wstring();
    char* Narrowed = ArchiveData->ArcName;
    ArchiveData->ArcNameW = Name.data();
    ArchiveData->ArcName = nullptr;
    void* Handle = RAROpenArchiveEx(ArchiveData);
    ArchiveData->ArcName = Narrowed;
    ArchiveData->ArcNameW = nullptr;
    return Handle;
}

int ReadHeaderUtf8(void* Archive, RARHeaderData* HeaderData) {
    auto Wide = std::make_unique<RARHeaderDataEx>();
    *Wide = {};
    const int Code = RARReadHeaderEx(Archive, Wide.get());
    CopyUtf8(HeaderData->ArcName, Wide->ArcNameW);
    CopyUtf8(HeaderData->FileName, Wide->FileNameW);
    HeaderData->Flags = Wide->Flags;
    HeaderData->PackSize = Wide->PackSize;
    HeaderData->UnpSize = Wide->UnpSize;
    HeaderData->HostOS = Wide->HostOS;
    HeaderData->FileCRC = Wide->FileCRC;
    HeaderData->FileTime = Wide->FileTime;
    HeaderData->UnpVer = Wide->UnpVer;
    HeaderData->Method = Wide->Method;
    HeaderData->FileAttr = Wide->FileAttr;
    HeaderData->CmtSize = 0;
    HeaderData->CmtState = 0;
    return Code;
}

int ProcessFileUtf8(void* Archive, int Operation, char* DestPath, char* DestName) {
    std::wstring Path = DestPath ? Widen(DestPath) : std::wstring();
    std::wstring Name = DestName ? Widen(DestName) : std::wstring();
    return RARProcessFileW(Archive, Operation, DestPath ? Path.data() : nullptr,
                           DestName ? Name.data() : nullptr);
}

void SetPasswordUtf8(void* Archive, char* Password) {
    // The library has no wide call for a password; it reads this one in the
    // ANSI code page.
    std::string Ansi = AnsiText(Widen(Password));
    RARSetPassword(Archive, Ansi.data());
    SecureZeroMemory(Ansi.data(), Ansi.size());
}

void SetChangeVolProcUtf8(void* Archive, CHANGEVOLPROC Proc) {
    RARSetCallback(Archive, Proc ? WideVolumeCallback : nullptr,
                   reinterpret_cast<TUnRARParam>(Proc));
}
