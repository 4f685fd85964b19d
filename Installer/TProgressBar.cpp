#include "Installer/TProgressBar.h"

TProgressBar::TProgressBar(QWidget* Parent) : QProgressBar(Parent) {}
