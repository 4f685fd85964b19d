#include "Faces/Qt/TPaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

TPaintPacer::TPaintPacer(QWidget* Window, int IntervalMs) : FWindow(Window), FInterval(IntervalMs) {
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, [this] { CatchUp(); });
    FSincePaint.start();
    // Widgets are painted when their window handles an update request, posted
    // for update() and sent at once for repaint(); holding those back holds
    // back the painting, while the dirty regions keep collecting.
    FWindow->installEventFilter(this);
}

TPaintPacer::~TPaintPacer() {
    FWindow->removeEventFilter(this);
    if (FWaiting)
        CatchUp();
}

bool TPaintPacer::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != FWindow || Event->type() != QEvent::UpdateRequest || FCatchingUp)
        return false;
    if (FSincePaint.elapsed() >= FInterval) {
        FSincePaint.restart();
        return false;
    }
    FWaiting = true;
    if (!FTimer.isActive())
        FTimer.start(int(std::max<qint64>(0, FInterval - FSincePaint.elapsed())));
    return true;
}

void TPaintPacer::CatchUp() {
    FTimer.stop();
    FWaiting = false;
    FCatchingUp = true;
    QEvent Request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(FWindow, &Request);
    FCatchingUp = false;
    FSincePaint.restart();
}
