#include "Faces/Qt/TQtCanvas.h"

#include "Controls/DesignMetrics.h"
#include "Faces/Qt/Pictures.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

QColor QColorOf(TColor Color) {
    if (Color == clWindowText)
        return QGuiApplication::palette().color(QPalette::WindowText);
    return QColor::fromRgb(QRgb(Color));
}

} // namespace

// "MS Sans Serif" at 11 pixels is designed; DejaVu Sans Condensed at the same
// pixel size keeps every caption within a few percent of its designed width
// and gives the designed 13-pixel line height. Its glyphs are hinted
// vertically only, as Debian's font configuration does, whatever the
// desktop's configuration says (full hinting, or none found at all, moves
// glyphs and makes captions a pixel wider or narrower).
QFont DesignQFont(const TFont& Font) {
    if (Font.Name == TDesignFont::None)
        return QFont();
    QFont Result(QStringLiteral("DejaVu Sans Condensed"));
    Result.setHintingPreference(QFont::PreferVerticalHinting);
    Result.setPixelSize(DesignFontPixels(Font));
    Result.setBold(Font.Style & fsBold);
    Result.setItalic(Font.Style & fsItalic);
    Result.setUnderline(Font.Style & fsUnderline);
    Result.setStrikeOut(Font.Style & fsStrikeOut);
    return Result;
}

void TQtCanvas::Draw(int X, int Y, TPicture Picture) {
    FPainter->drawPixmap(X, Y, LoadPicture(Picture));
}

void TQtCanvas::TextRect(const TRect& Box, const std::string& Text, const TFont& Font,
                         TTextAlign Align) {
    const QRect Rect(Box.Left, Box.Top, Box.Width(), Box.Height());
    FPainter->save();
    FPainter->setClipRect(Rect, Qt::IntersectClip);
    FPainter->setPen(QColorOf(Font.Color));
    FPainter->setFont(DesignQFont(Font));
    const Qt::Alignment Flags =
        (Align == TTextAlign::Left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop;
    FPainter->drawText(Rect, int(Flags | Qt::TextSingleLine), QString::fromStdString(Text));
    FPainter->restore();
}

int TQtCanvas::TextWidth(const std::string& Text, const TFont& Font) {
    return QFontMetrics(DesignQFont(Font)).horizontalAdvance(QString::fromStdString(Text));
}

int TQtCanvas::TextHeight(const TFont& Font) {
    return QFontMetrics(DesignQFont(Font)).height();
}

// Dotted and inverted, as the focus rectangle of Windows: readable over any
// part of the picture.
void TQtCanvas::FocusRect(const TRect& Box) {
    FPainter->save();
    FPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    FPainter->setPen(QPen(Qt::white, 1, Qt::DotLine));
    FPainter->setBrush(Qt::NoBrush);
    FPainter->drawRect(QRect(Box.Left, Box.Top, Box.Width() - 1, Box.Height() - 1));
    FPainter->restore();
}
