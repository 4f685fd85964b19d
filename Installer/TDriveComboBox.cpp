#include "Installer/TDriveComboBox.h"

TDriveComboBox::TDriveComboBox(QWidget* Parent) : QComboBox(Parent) {}
