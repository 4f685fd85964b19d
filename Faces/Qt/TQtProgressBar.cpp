#include "Faces/Qt/TQtProgressBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

TQtProgressBar::TQtProgressBar(QWidget* Window) : TQtWinControl(Window) {
    setTextVisible(false);
}

void TQtProgressBar::paintEvent(QPaintEvent* Event) {
    if (minimum() != maximum()) {
        QProgressBar::paintEvent(Event);
        return;
    }
    // An empty range means an empty entry here, not "busy": draw an empty bar
    // rather than the style's moving busy indicator.
    QStylePainter Painter(this);
    QStyleOptionProgressBar Option;
    initStyleOption(&Option);
    Option.minimum = 0;
    Option.maximum = 1;
    Option.progress = 0;
    Painter.drawControl(QStyle::CE_ProgressBar, Option);
}
