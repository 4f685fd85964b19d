#pragma once

#include "Faces/Qt/TQtWinControl.h"

#include <QComboBox>

class TDriveComboBox;

// The drive selector: a combo box whose rows and field show each drive's
// picture before its text.
class TQtDriveSelector : public TQtWinControl<QComboBox, TDriveSelectorFace> {
public:
    TQtDriveSelector(QWidget* Window, TDriveComboBox& Control);

    void SetRows(const std::vector<TDriveRow>& Rows) override;
    int Selected() const override { return currentIndex(); }
    void SetSelected(int Row) override { setCurrentIndex(Row); }

protected:
    void showEvent(QShowEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    TDriveComboBox& FControl;
};
