#pragma once

#include <QPixmap>
#include <QWidget>

#include "Installer/TTextCaption.h"

// The window's background picture (Image1): draws its picture at natural size
// from the top-left corner, neither stretched nor centred; the rest of its
// rectangle shows the window's colour. Reports every mouse move over it.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* Parent = nullptr);

    const QPixmap& Picture() const { return FPicture; }
    void SetPicture(const QPixmap& Value);

    TMouseMoveEvent OnMouseMove;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    QPixmap FPicture;
};
