/*
 * Turns one open folder into the folder list's rows and maps each row back to a path. Build reads
 * the volume table to learn the folder's volume, drive part and case rules, then lays out the path
 * rows, the single open row and the listed subfolders. PathOf, DisplayText and SameFolder rely
 * only on what the last Build stored, so Build must run first.
 */
#include "Controls/TFolderRows.h"

#include "Platform/Directory.h"
#include "Platform/LocaleText.h"
#include "Platform/PathText.h"
#include "Platform/SystemVolumes.h"

void TFolderRows::Build(const std::string& OpenFolder) {
    const TVolumeTable Volumes = SystemVolumes();
    const TVolume& Volume = Volumes.VolumeOf(OpenFolder);
    FOpenFolder = OpenFolder;
    FDrivePart = VolumeDrivePart(Volume.MountPoint);
    FCaseSensitive = Volume.CaseSensitive;
    // Rows are shown in lower case only when the volume neither tells case apart nor keeps the
    // case it was given.
    FLowerCaseDisplay = !Volume.CaseSensitive && !Volume.CasePreserving;
    FRows.clear();

    const std::string Root = VolumeRoot(Volume.MountPoint);
    // The open folder is the root itself, written either as the root or as the bare drive part, so
    // the root is the open row and there are no path rows.
    if (FOpenFolder == Root || FOpenFolder == FDrivePart) {
        FRows.push_back({TFolderRowKind::Open, Root, 0});
    } else {
        FRows.push_back({TFolderRowKind::Path, Root, 0});
        // Everything after the root. For example, a remainder of a/b/c gives path rows a (level 1)
        // and b (level 2), then c as the open row (level 3).
        std::string Remainder = FOpenFolder.substr(Root.size());
        // A remainder that ends in the delimiter is not split and becomes the open row whole.
        if (!Remainder.empty() && Remainder.back() != PathDelimiter) {
            for (size_t Slash; (Slash = Remainder.find(PathDelimiter)) != std::string::npos;) {
                FRows.push_back({TFolderRowKind::Path, Remainder.substr(0, Slash),
                                 static_cast<int>(FRows.size())});
                Remainder.erase(0, Slash + 1);
            }
        }
        FRows.push_back({TFolderRowKind::Open, Remainder, static_cast<int>(FRows.size())});
    }
    // The open row is always the last row pushed before the subfolders are added.
    FOpenRow = FRows.size() - 1;

    const int SubfolderLevel = static_cast<int>(FOpenRow) + 1;
    for (std::string& Name : ListSubfolders(FOpenFolder))
        FRows.push_back({TFolderRowKind::Subfolder, std::move(Name), SubfolderLevel});
}

std::string TFolderRows::PathOf(size_t Index) const {
    if (Index >= FRows.size())
        return {};
    // Row 0 is always the volume root, whatever its kind.
    if (Index == 0)
        return FDrivePart + PathDelimiter;
    switch (FRows[Index].Kind) {
    case TFolderRowKind::Open:
        return FOpenFolder;
    case TFolderRowKind::Subfolder:
        return JoinPath(FOpenFolder, FRows[Index].Text);
    case TFolderRowKind::Path:
        break;
    }
    // The drive part, then the open folder's text after it up to its
    // (Index+1)-th slash: for /media/usb/a/b/c on /media/usb, row 1 is
    // /media/usb/a.
    const std::string After = FOpenFolder.substr(FDrivePart.size());
    size_t Slash = 0;
    // Each pass looks for the next slash after the one before. For an After of /a/b/c and Index 1,
    // pass 0 finds 0 and pass 1 finds 2, which gives /a.
    for (size_t Found = 0; Found <= Index; ++Found) {
        Slash = After.find(PathDelimiter, Found == 0 ? 0 : Slash + 1);
        // Too few slashes: the row lies at or below the open folder, so the open folder stands for
        // it.
        if (Slash == std::string::npos)
            return FOpenFolder;
    }
    return FDrivePart + After.substr(0, Slash);
}

std::string TFolderRows::DisplayText(size_t Index) const {
    return FLowerCaseDisplay ? LowerCase(FRows[Index].Text) : FRows[Index].Text;
}

bool TFolderRows::SameFolder(const std::string& A, const std::string& B) const {
    return FCaseSensitive ? A == B : CompareTextIgnoreCase(A, B) == 0;
}
