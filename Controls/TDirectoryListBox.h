#pragma once

#include "Controls/Faces.h"
#include "Controls/TControl.h"
#include "Controls/TFolderRows.h"

#include <memory>
#include <string>

// The destination page's folder list: the open folder's path down from its
// volume's root, the open folder, and its subfolders, each row with its
// picture at an indent of 2 + 4 × its level. The user moves through folders
// by opening rows; every move changes the process's current directory, which
// is what the page's Ok takes.
class TDirectoryListBox : public TWinControl {
public:
    // Records the current directory as the open folder; builds no rows yet.
    TDirectoryListBox(TForm& Owner, std::string Name);

    const TFolderRows& Rows() const { return FRows; }
    const std::string& OpenFolder() const { return FOpenFolder; }
    bool RowsBuilt() const { return FRowsBuilt; }
    // The highlighted row, or -1.
    int HighlightedRow() const { return FFace->HighlightedRow(); }
    void SetHighlightedRow(int Row) { FFace->SetHighlightedRow(Row); }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);

    // Builds the rows from the open folder unless they were built before.
    void BuildRowsOnce();
    // Opens the highlighted row: a folder change to the folder it stands for,
    // unless that is the open folder. Raises EInOutError as ChangeFolder.
    void OpenRow();
    // Makes Target the open folder and the current directory, then rebuilds
    // the rows. Raises EInOutError when it cannot be entered; the rows and the
    // open folder then stay, and so does the current directory unless the
    // last step failed, which leaves it in the open folder. The volumes are
    // read once for the whole change, as for each command below.
    void ChangeFolder(const std::string& Target);
    // Goes to the current folder of the volume mounted at MountPoint and
    // rebuilds the rows; nothing happens when the open folder lies on it.
    // Raises EInOutError, changing nothing, when the volume cannot be entered.
    void DriveSwitch(const std::string& MountPoint);
    // Rebuilds the rows from the open folder; the current directory is
    // neither read nor changed.
    void Refresh();

    // What the face shows of a row.
    size_t RowCount() const { return FRows.Count(); }
    std::string RowText(size_t Row) const;
    TPicture RowPicture(size_t Row) const;
    // The left edge of a row's picture, in pixels from the row's left edge.
    int RowIndent(size_t Row) const { return PictureIndent(FRows[Row].Level); }
    static int PictureIndent(int Level) { return 2 + 4 * Level; }

    // Events of the face: the list became visible; the user opened the
    // highlighted row. A failure shows as the error report.
    void Shown();
    void OpenHighlighted();

    TFolderListFace& Face() const override { return *FFace; }
    // Enter opens the highlighted row.
    bool KeyPressed(TKey Key) override;

private:
    void Rebuild(const std::string& OpenFolder);

    std::unique_ptr<TFolderListFace> FFace;
    TFolderRows FRows;
    std::string FOpenFolder;
    bool FRowsBuilt = false;
    int FItemHeight = 16;
};
