/*
 * Declares the Win32 face of a drive combo box: the form passes its window's draw, measure and
 * command messages here, and confirmed picks go back to the TDriveComboBox.
 */
#pragma once

#include "Faces/Win32/TWin32WinControl.h"

class TDriveComboBox;

// The drive selector: an owner-drawn drop-down list, each row its picture
// and text.
class TWin32DriveSelector : public TWin32WinControl<TDriveSelectorFace> {
public:
    TWin32DriveSelector(HWND Parent, TDriveComboBox& Control);

    void SetBounds(const TRect& Bounds) override;
    void DpiChanged() override;
    void SetFont(const TFont& Font) override;
    void SetRows(const std::vector<TDriveRow>& Rows) override;
    int Selected() const override;
    void SetSelected(int Row) override;

    void DrawItem(const DRAWITEMSTRUCT& Item) override;
    void MeasureItem(MEASUREITEMSTRUCT& Item) override;
    void Command(int Code) override;
    void Shown() override;

private:
    TDriveComboBox& FControl;
    // The rows last given to SetRows, indexed by row number when a row is drawn.
    std::vector<TDriveRow> FRows;
};
