#pragma once

#include "Faces/Qt/TQtWinControl.h"

#include <QListView>

class TDirectoryListBox;
class TFolderRowsModel;

// The folder list: a list view over its control's rows, each drawn with its
// picture at the row's indent.
class TQtFolderList : public TQtWinControl<QListView, TFolderListFace> {
public:
    TQtFolderList(QWidget* Window, TDirectoryListBox& Control);
    ~TQtFolderList() override;

    void RowsChanged() override;
    int HighlightedRow() const override;
    void SetHighlightedRow(int Row) override;
    void SetItemHeight(int Height) override;
    int ItemHeight() const { return FItemHeight; }
    TDirectoryListBox& Control() const { return FControl; }

protected:
    void showEvent(QShowEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    TDirectoryListBox& FControl;
    TFolderRowsModel* FModel;
    int FItemHeight = 16;
};
