// Drives on Windows: the letters the system has, their types, labels and
// file-system flags, and the shares behind network drives.
#include "Platform/SystemVolumes.h"

#include "Platform/WideText.h"

#include <windows.h>
#include <winnetwk.h>

namespace {

// The system's own prompt for a drive without a medium ("There is no disk in
// the drive") is kept off while a volume is read; the previous mode comes
// back however the read ends.
class TCriticalErrorsOff {
public:
    TCriticalErrorsOff() : FPrevious(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~TCriticalErrorsOff() { SetErrorMode(FPrevious); }
    TCriticalErrorsOff(const TCriticalErrorsOff&) = delete;
    TCriticalErrorsOff& operator=(const TCriticalErrorsOff&) = delete;

private:
    UINT FPrevious;
};

std::wstring DriveRoot(wchar_t Letter) {
    return {Letter, L':', L'\\'};
}

// The share behind a network drive ("\\server\share"); empty when the
// system does not say.
std::string Connection(wchar_t Letter) {
    const wchar_t Local[] = {Letter, L':', 0};
    std::wstring Remote(MAX_PATH + 1, L'\0');
    DWORD Size = DWORD(Remote.size());
    DWORD Result = WNetGetConnectionW(Local, Remote.data(), &Size);
    if (Result == ERROR_MORE_DATA) {
        Remote.resize(Size);
        Result = WNetGetConnectionW(Local, Remote.data(), &Size);
    }
    if (Result != NO_ERROR)
        return {};
    Remote.resize(wcsnlen(Remote.c_str(), Remote.size()));
    return Narrow(Remote);
}

// The file system's name and case flags of a local drive's volume.
void ReadFileSystem(wchar_t Letter, TVolume& Volume) {
    wchar_t FileSystem[MAX_PATH + 1] = {};
    DWORD Flags = 0;
    TCriticalErrorsOff Quiet;
    if (!GetVolumeInformationW(DriveRoot(Letter).c_str(), nullptr, 0, nullptr, nullptr, &Flags,
                               FileSystem, MAX_PATH + 1))
        return;
    Volume.FileSystem = Narrow(FileSystem);
    Volume.CaseSensitive = (Flags & FILE_CASE_SENSITIVE_SEARCH) != 0;
    Volume.CasePreserving = (Flags & (FILE_CASE_PRESERVED_NAMES | FILE_CASE_SENSITIVE_SEARCH)) != 0;
}

} // namespace

TVolumeTable ReadSystemVolumes() {
    std::vector<TVolume> Volumes;
    const DWORD Letters = GetLogicalDrives();
    for (int I = 0; I < 26; ++I) {
        if (!(Letters & (DWORD(1) << I)))
            continue;
        const wchar_t Letter = wchar_t(L'A' + I);
        TVolume Volume;
        Volume.MountPoint = {char('A' + I), ':'};
        // Until a volume is read: case-insensitive and case-preserving, as
        // FAT with long names, CDFS, UDF, NTFS and network shares are.
        Volume.CaseSensitive = false;
        Volume.CasePreserving = true;
        switch (GetDriveTypeW(DriveRoot(Letter).c_str())) {
        case DRIVE_REMOVABLE:
            // Not read: a floppy drive would spin up, or ask for a disk.
            Volume.Type = TVolumeType::Removable;
            break;
        case DRIVE_FIXED:
            Volume.Type = TVolumeType::Fixed;
            ReadFileSystem(Letter, Volume);
            break;
        case DRIVE_RAMDISK:
            Volume.Type = TVolumeType::RamDisk;
            ReadFileSystem(Letter, Volume);
            break;
        case DRIVE_CDROM:
            // Not read here either: a disc would spin up at every look at
            // the drives. Its label is read for the drive rows only.
            Volume.Type = TVolumeType::CDROM;
            break;
        case DRIVE_REMOTE:
            // A server that does not answer would hold up every look at the
            // drives, so only the name of the share is asked for.
            Volume.Type = TVolumeType::Remote;
            Volume.Source = Connection(Letter);
            break;
        default:
            continue;
        }
        Volumes.push_back(std::move(Volume));
    }
    if (Volumes.empty())
        Volumes.push_back(TVolume{"C:", "", "", TVolumeType::Fixed, false, true});
    return TVolumeTable(std::move(Volumes));
}

std::string VolumeLabel(const TVolume& Volume) {
    std::wstring Root = Widen(Volume.MountPoint);
    if (Root.empty() || Root.back() != L'\\')
        Root += L'\\';
    wchar_t Label[MAX_PATH + 1] = {};
    TCriticalErrorsOff Quiet;
    if (!GetVolumeInformationW(Root.c_str(), Label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                               nullptr, 0))
        return {};
    return Narrow(Label);
}
