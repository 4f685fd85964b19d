/*
 * Implements the caption widget: the setters store text, font or colour, rebuild the font through
 * ApplyFont when it changes, resize through AdjustSize when auto-sized, and schedule a repaint.
 * Clicks go through the static FPressed, shared by every caption: a left press claims it, and only
 * a release on that same caption, inside its rectangle, runs OnClick. ReleaseCapture clears it, so
 * a pending release runs nothing.
 */
#include "Installer/TTextCaption.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TTextCaption* TTextCaption::FPressed = nullptr;

TTextCaption::TTextCaption(QWidget* Parent) : QWidget(Parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

TTextCaption::~TTextCaption() {
    // A caption destroyed between press and release must not stay in the static pointer as a
    // dangling widget.
    if (FPressed == this)
        FPressed = nullptr;
}

void TTextCaption::SetCaption(const QString& Value) {
    if (Value == FCaption)
        return;
    FCaption = Value;
    AdjustSize();
    update();
}

void TTextCaption::SetAutoSize(bool Value) {
    FAutoSize = Value;
    AdjustSize();
    update();
}

void TTextCaption::SetDesignFont(const QFont& Font, int SizePoints, const QColor& Color) {
    FBaseFont = Font;
    FDesignSize = SizePoints;
    // A font set by point size reports a pixel size of -1, so 11 pixels is taken as the designed
    // height.
    FDesignPixels = Font.pixelSize() > 0 ? Font.pixelSize() : 11;
    FSize = SizePoints;
    FStyle = (Font.bold() ? TFontStyles(fsBold) : 0) | (Font.italic() ? TFontStyles(fsItalic) : 0) |
             (Font.underline() ? TFontStyles(fsUnderline) : 0) |
             (Font.strikeOut() ? TFontStyles(fsStrikeOut) : 0);
    FColor = Color;
    ApplyFont();
    update();
}

void TTextCaption::SetFontColor(const QColor& Value) {
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

void TTextCaption::SetFontSize(int Points) {
    if (Points == FSize)
        return;
    FSize = Points;
    ApplyFont();
    update();
}

void TTextCaption::SetFontStyle(TFontStyles Value) {
    if (Value == FStyle)
        return;
    FStyle = Value;
    ApplyFont();
    update();
}

void TTextCaption::ReleaseCapture() {
    FPressed = nullptr;
}

void TTextCaption::ApplyFont() {
    QFont Font = FBaseFont;
    // The substitute face keeps the designed ratio of pixels to points.
    Font.setPixelSize(qMax(1, (FDesignPixels * FSize + FDesignSize / 2) / FDesignSize));
    Font.setBold(FStyle & fsBold);
    Font.setItalic(FStyle & fsItalic);
    Font.setUnderline(FStyle & fsUnderline);
    Font.setStrikeOut(FStyle & fsStrikeOut);
    setFont(Font);
    AdjustSize();
}

void TTextCaption::AdjustSize() {
    if (!FAutoSize)
        return;
    QFontMetrics Metrics(font());
    resize(Metrics.horizontalAdvance(FCaption), Metrics.height());
}

void TTextCaption::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.setPen(FColor);
    Painter.setFont(font());
    const Qt::Alignment Align =
        FAutoSize ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop;
    Painter.drawText(rect(), int(Align | Qt::TextSingleLine), FCaption);
}

void TTextCaption::mousePressEvent(QMouseEvent* Event) {
    // Every button reaches OnMouseDown, but only the left one can lead to a click.
    if (Event->button() == Qt::LeftButton)
        FPressed = this;
    if (OnMouseDown)
        OnMouseDown(this, Event->button(), Event->modifiers(), Event->pos().x(), Event->pos().y());
}

void TTextCaption::mouseDoubleClickEvent(QMouseEvent* Event) {
    // The second press of a double-click is no press of its own: the click
    // already ran on the first one.
    if (OnMouseDown)
        OnMouseDown(this, Event->button(), Event->modifiers(), Event->pos().x(), Event->pos().y());
}

void TTextCaption::mouseReleaseEvent(QMouseEvent* Event) {
    // Decided before FPressed is cleared and before OnMouseUp runs, so the handler cannot change
    // whether this release counts as a click.
    const bool Clicked =
        Event->button() == Qt::LeftButton && FPressed == this && rect().contains(Event->pos());
    if (Event->button() == Qt::LeftButton && FPressed == this)
        FPressed = nullptr;
    if (OnMouseUp)
        OnMouseUp(this, Event->button(), Event->modifiers(), Event->pos().x(), Event->pos().y());
    if (Clicked && OnClick)
        OnClick(this);
}

void TTextCaption::mouseMoveEvent(QMouseEvent* Event) {
    if (OnMouseMove)
        OnMouseMove(this, Event->modifiers(), Event->pos().x(), Event->pos().y());
}
