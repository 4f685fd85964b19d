#pragma once

#include <string>
#include <vector>

// The three kinds of row of the folder list.
enum class TFolderRowKind {
    Path,     // the volume root and each folder between it and the open folder
    Open,     // the open folder itself, exactly one
    Subfolder // a listed subfolder of the open folder
};

struct TFolderRow {
    TFolderRowKind Kind;
    // The row's stored text, bytes as the file system gave them.
    std::string Text;
    // How deep the row is drawn: its number for path rows and the open folder
    // row, the open folder row's number plus 1 for subfolder rows.
    int Level;
};

// The rows of the folder list for one open folder, and the paths they stand
// for. Plain logic: it reads the file system and the volume table but knows
// nothing of widgets.
class TFolderRows {
public:
    // Rebuilds the rows for OpenFolder (a full path): the path rows down from
    // its volume's root, the open folder row, then its subfolders.
    void Build(const std::string& OpenFolder);

    const std::string& OpenFolder() const { return FOpenFolder; }
    // The drive part of the open folder's volume (VolumeDrivePart), "" for "/".
    const std::string& DrivePart() const { return FDrivePart; }
    const std::vector<TFolderRow>& Rows() const { return FRows; }
    size_t Count() const { return FRows.size(); }
    const TFolderRow& operator[](size_t Index) const { return FRows[Index]; }
    // The number of the open folder row.
    size_t OpenRow() const { return FOpenRow; }

    // The folder a row stands for; empty for a number beyond the rows.
    std::string PathOf(size_t Index) const;
    // The row's text as shown: lower case on volumes that ignore case.
    std::string DisplayText(size_t Index) const;
    bool LowerCaseDisplay() const { return FLowerCaseDisplay; }
    // Whether two paths name the same folder under the volume's case rules.
    bool SameFolder(const std::string& A, const std::string& B) const;

private:
    std::string FOpenFolder;
    std::string FDrivePart;
    std::vector<TFolderRow> FRows;
    size_t FOpenRow = 0;
    bool FCaseSensitive = true;
    bool FLowerCaseDisplay = false;
};
