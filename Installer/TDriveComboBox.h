#pragma once

#include <QComboBox>

#include <string>

class TDirectoryListBox;

// The destination page's drive selector (DriveComboBox1): one row per volume,
// standing for the drives of a drive-letter system. Choosing a row switches
// the linked folder list to that volume's current folder.
class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    // Holds the volume of the current directory; builds no rows yet.
    explicit TDriveComboBox(QWidget* Parent = nullptr);
    ~TDriveComboBox() override;

    void SetDirList(TDirectoryListBox* DirList) { FDirList = DirList; }

    // The held volume's mount point, or "" for none.
    const std::string& Drive() const { return FDrive; }
    // The mount point a row stands for.
    std::string RowDrive(int Row) const;
    bool RowsBuilt() const { return FRowsBuilt; }

    // Builds the rows from the system's volumes (labels are read here, once)
    // and chooses the held volume, unless that was done before.
    void BuildRowsOnce();
    // Holds and selects the volume mounted at MountPoint and switches the
    // folder list to it; choosing the held volume again does nothing. Raises
    // EInOutError when the switch fails, the volume staying held and selected.
    void ChooseDrive(const std::string& MountPoint);

protected:
    void showEvent(QShowEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void Activated(int Row);

    TDirectoryListBox* FDirList = nullptr;
    std::string FDrive;
    bool FRowsBuilt = false;
};
