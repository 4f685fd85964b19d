/*
 * Keeps the range and position as they were set, in 64 bits, and gives the Qt bar copies shifted
 * right just enough to fit an int, so an entry of 2^31 bytes or more still fills the bar. Each
 * setter stores its value and calls Apply, which clamps and shifts again.
 */
#include "Installer/TProgressBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>
#include <limits>

TProgressBar::TProgressBar(QWidget* Parent) : QProgressBar(Parent) {
    setTextVisible(false);
    Apply();
}

void TProgressBar::SetMin(qint64 Value) {
    FMin = Value;
    FMax = std::max(FMax, FMin);
    Apply();
}

void TProgressBar::SetMax(qint64 Value) {
    FMax = Value;
    FMin = std::min(FMin, FMax);
    Apply();
}

void TProgressBar::SetPosition(qint64 Value) {
    FPosition = Value;
    Apply();
}

void TProgressBar::Apply() {
    // Clamped before shifting, so the shifted position always lies within the shifted range.
    FPosition = std::clamp(FPosition, FMin, FMax);
    constexpr qint64 Highest = std::numeric_limits<int>::max();
    constexpr qint64 Lowest = std::numeric_limits<int>::min();
    int Shift = 0;
    // Example: a max of 5 * 2^30 is still above the int limit after a shift of 1, so the shift is
    // 2, giving 1,342,177,280.
    while ((FMax >> Shift) > Highest || (FMin >> Shift) < Lowest)
        ++Shift;
    FShift = Shift;
    setRange(int(FMin >> Shift), int(FMax >> Shift));
    setValue(int(FPosition >> Shift));
}

void TProgressBar::paintEvent(QPaintEvent* Event) {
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
