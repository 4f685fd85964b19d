#pragma once

#include "Faces/Qt/TQtWinControl.h"

#include <QProgressBar>

// The progress bar, without text; an empty range shows an empty bar.
class TQtProgressBar : public TQtWinControl<QProgressBar, TProgressBarFace> {
public:
    explicit TQtProgressBar(QWidget* Window);

    void SetRange(int Min, int Max) override { setRange(Min, Max); }
    void SetPosition(int Position) override { setValue(Position); }

protected:
    void paintEvent(QPaintEvent* Event) override;
};
