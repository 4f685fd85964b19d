#pragma once

#include "Installer/TFolderRows.h"

#include <QListView>

#include <string>

class TFolderRowsModel;

// The destination page's folder list (DirectoryListBox1): the open folder's
// path down from its volume's root, the open folder, and its subfolders, each
// row with its picture at an indent of 2 + 4 × its level. The user moves
// through folders by opening rows; every move changes the process's current
// directory, which is what the page's Ok takes.
class TDirectoryListBox : public QListView {
    Q_OBJECT
public:
    // Records the current directory as the open folder; builds no rows yet.
    explicit TDirectoryListBox(QWidget* Parent = nullptr);
    ~TDirectoryListBox() override;

    const TFolderRows& Rows() const { return FRows; }
    const std::string& OpenFolder() const { return FOpenFolder; }
    bool RowsBuilt() const { return FRowsBuilt; }
    // The highlighted row, or -1.
    int HighlightedRow() const;
    void SetHighlightedRow(int Row);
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

    // The left edge of a row's picture for a row level, in pixels from the
    // row's left edge.
    static int PictureIndent(int Level) { return 2 + 4 * Level; }

protected:
    void showEvent(QShowEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void Rebuild(const std::string& OpenFolder);
    // Runs a user's command, showing a failure as the error report.
    template <typename TCommand> void RunCommand(TCommand Command);

    TFolderRows FRows;
    TFolderRowsModel* FModel;
    std::string FOpenFolder;
    bool FRowsBuilt = false;
    int FItemHeight = 16;
};
