#pragma once

#include "Faces/Win32/TWin32WinControl.h"

class TDirectoryListBox;

// The folder list: an owner-drawn list box without data of its own; each
// row is asked of the control when it is drawn, so tens of thousands of
// subfolders cost no more than ten.
class TWin32FolderList : public TWin32WinControl<TFolderListFace> {
public:
    TWin32FolderList(HWND Parent, TDirectoryListBox& Control);

    void RowsChanged() override;
    int HighlightedRow() const override;
    void SetHighlightedRow(int Row) override;
    void SetItemHeight(int Height) override;
    void DpiChanged() override;

    void DrawItem(const DRAWITEMSTRUCT& Item) override;
    void MeasureItem(MEASUREITEMSTRUCT& Item) override;
    void Command(int Code) override;
    void Shown() override;

private:
    TDirectoryListBox& FControl;
    int FItemHeight = 16;
};
