#pragma once

#include "Controls/DesignMetrics.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// While it lives, the window's screen catches up with its controls at a
// steady rate instead of on every change: a repaint asked for within
// Interval of the last one waits for the next catch-up, so a control changed
// thousands of times a second is painted a few dozen times. The controls'
// values stay exact; only painting waits. What is still waiting is painted
// when the pacer goes.
class TPaintPacer : public QObject {
public:
    explicit TPaintPacer(QWidget* Window, int IntervalMs = PaintPeriodMs);
    ~TPaintPacer() override;
    TPaintPacer(const TPaintPacer&) = delete;
    TPaintPacer& operator=(const TPaintPacer&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Paints everything the window has waiting, now.
    void CatchUp();

    QWidget* FWindow;
    int FInterval;
    QElapsedTimer FSincePaint;
    QTimer FTimer;
    bool FWaiting = false;
    bool FCatchingUp = false;
};
