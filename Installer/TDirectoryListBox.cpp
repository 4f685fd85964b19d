#include "Installer/TDirectoryListBox.h"

TDirectoryListBox::TDirectoryListBox(QWidget* Parent) : QListWidget(Parent) {}
