#pragma once

#include "Controls/Faces.h"
#include "Controls/TControl.h"

#include <memory>
#include <string>
#include <vector>

class TDirectoryListBox;

// The destination page's drive selector: one row per volume, standing for
// the drives of a drive-letter system. Choosing a row switches the linked
// folder list to that volume's current folder.
class TDriveComboBox : public TWinControl {
public:
    // Holds the volume of the current directory; builds no rows yet.
    TDriveComboBox(TForm& Owner, std::string Name);

    void SetDirList(TDirectoryListBox* DirList) { FDirList = DirList; }

    // The held volume's mount point, or "" for none.
    const std::string& Drive() const { return FDrive; }
    const std::vector<TDriveRow>& Rows() const { return FRows; }
    // The mount point a row stands for.
    const std::string& RowDrive(int Row) const { return FRowDrives[size_t(Row)]; }
    bool RowsBuilt() const { return FRowsBuilt; }
    // The chosen row, or -1.
    int Selected() const { return FFace->Selected(); }

    // Builds the rows from the system's volumes (labels are read here, once)
    // and chooses the held volume, unless that was done before.
    void BuildRowsOnce();
    // Holds and selects the volume mounted at MountPoint and switches the
    // folder list to it; choosing the held volume again does nothing. Raises
    // EInOutError when the switch fails, the volume staying held and selected.
    void ChooseDrive(const std::string& MountPoint);

    // Events of the face: the selector became visible (the folder list builds
    // its rows first, then the selector); the user picked a row. A failure
    // shows as the error report.
    void Shown();
    void Activated(int Row);

    TDriveSelectorFace& Face() const override { return *FFace; }

private:
    std::unique_ptr<TDriveSelectorFace> FFace;
    TDirectoryListBox* FDirList = nullptr;
    std::string FDrive;
    std::vector<TDriveRow> FRows;
    std::vector<std::string> FRowDrives;
    bool FRowsBuilt = false;
};
