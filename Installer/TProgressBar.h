#pragma once

#include <QProgressBar>

// The installing page's progress bar over the full signed 32-bit range.
class TProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget* Parent = nullptr);
};
