#pragma once

#include <QComboBox>

// The destination page's drive selector (DriveComboBox1), one row per volume.
class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget* Parent = nullptr);
};
