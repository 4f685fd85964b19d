/*
 * Draws a pixmap at the widget's top-left corner and passes every mouse move to OnMouseMove.
 */
#include "Installer/TImage.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* Parent) : QWidget(Parent) {
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves would arrive only while a mouse button is held.
    setMouseTracking(true);
}

void TImage::SetPicture(const QPixmap& Value) {
    FPicture = Value;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.drawPixmap(0, 0, FPicture);
}

void TImage::mouseMoveEvent(QMouseEvent* Event) {
    if (OnMouseMove)
        OnMouseMove(this, Event->modifiers(), Event->pos().x(), Event->pos().y());
}
