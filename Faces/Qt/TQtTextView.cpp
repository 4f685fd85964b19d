#include "Faces/Qt/TQtTextView.h"

#include "Controls/TOemTextView.h"

#include "Platform/CodePage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <cmath>

namespace {

// Pixels per column: 80 columns in 480 of the view's 489 pixels.
constexpr int CellWidth = 6;

// Qt's word wrapping searches the rest of an unbreakable run again for every
// row it wraps, so its cost grows with the square of the run: a megabyte
// without a space takes most of a minute. Runs this long are not words a
// reader follows, so a text holding one wraps anywhere instead.
constexpr size_t LongestWord = 4096;

// The text document spends about half a kilobyte and several microseconds on
// each paragraph, so a file of millions of short lines would take gigabytes
// and most of a minute. Past this many lines, lines are kept in paragraphs of
// LinesPerParagraph, broken by line separators: they show exactly as before,
// one line of the file to a line of the view.
constexpr size_t ManyLines = 50000;
constexpr size_t LinesPerParagraph = 64;

// The lines as one text of code page 437 glyphs, lines separated by '\n'
// (or, for many lines, by line separators within paragraphs). LongRun tells
// whether a line holds a run of more than LongestWord bytes without a space
// or tab.
QString OemText(const std::vector<std::string>& Lines, bool& LongRun) {
    const size_t Group = Lines.size() > ManyLines ? LinesPerParagraph : 1;
    qsizetype Size = 0;
    for (const std::string& Line : Lines)
        Size += static_cast<qsizetype>(Line.size()) + 1;
    QString Text(Size - 1, Qt::Uninitialized);
    QChar* Out = Text.data();
    LongRun = false;
    for (size_t Index = 0; Index < Lines.size(); ++Index) {
        if (Index > 0)
            *Out++ = Index % Group == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator);
        size_t Run = 0;
        for (char Byte : Lines[Index]) {
            *Out++ = QChar(OemToUnicode(static_cast<unsigned char>(Byte)));
            Run = Byte == ' ' || Byte == '\t' ? 0 : Run + 1;
            LongRun = LongRun || Run > LongestWord;
        }
    }
    return Text;
}

} // namespace

// Terminus (fonts-terminus-otb) has a 6 x 12 bitmap size whose box and block
// glyphs fill their whole cell, so 80 columns take 480 pixels and text art
// joins up without gaps. Where it is not installed, the fixed-pitch font at
// the largest size with cells no wider still keeps text art in its columns,
// though its blocks may not meet.
QFont TQtTextView::OemFont(const QString& Family) {
    QFont Font(Family);
    Font.setPixelSize(12);
    Font.setStyleHint(QFont::TypeWriter);
    Font.setFixedPitch(true);
    Font.setKerning(false);
    if (QFontInfo(Font).family() == Family &&
        QFontMetricsF(Font).horizontalAdvance(u'x') <= CellWidth)
        return Font;
    Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Font.setKerning(false);
    for (int Size = 12; Size > 6; --Size) {
        Font.setPixelSize(Size);
        if (QFontMetricsF(Font).horizontalAdvance(u'x') <= CellWidth)
            break;
    }
    return Font;
}

// Reports a narrower extent for the scroll bar when the view has no room for
// the style's own one beside 80 columns. Styles draw the thumb of such a
// narrow bar as a light sliver on a light groove (Fusion: white on light
// grey), hard to find; the thumb is drawn over in a shade halfway from the
// window's colour to its text colour, with a darker edge, so it stands out
// at the same width in any style and in light and dark palettes alike.
class TQtTextView::TScrollBarStyle : public QProxyStyle {
public:
    explicit TScrollBarStyle(const TQtTextView* View) : FView(View) {}

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                    const QWidget* Widget) const override {
        int Value = QProxyStyle::pixelMetric(Metric, Option, Widget);
        if (Metric == PM_ScrollBarExtent)
            return std::min(Value, FView->ScrollBarRoom());
        return Value;
    }

    void drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option,
                            QPainter* Painter, const QWidget* Widget) const override {
        QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
        const auto* Bar = qstyleoption_cast<const QStyleOptionSlider*>(Option);
        // A bar with nothing to scroll has no thumb to find.
        if (Control != CC_ScrollBar || !Bar || Bar->maximum <= Bar->minimum ||
            !(Bar->state & State_Enabled))
            return;
        const QRect Thumb = subControlRect(Control, Option, SC_ScrollBarSlider, Widget);
        if (Thumb.isEmpty())
            return;
        const QColor Back = Bar->palette.color(QPalette::Window);
        const QColor Ink = Bar->palette.color(QPalette::WindowText);
        auto Shade = [&](float Part) {
            return QColor::fromRgbF(Back.redF() + (Ink.redF() - Back.redF()) * Part,
                                    Back.greenF() + (Ink.greenF() - Back.greenF()) * Part,
                                    Back.blueF() + (Ink.blueF() - Back.blueF()) * Part);
        };
        Painter->save();
        Painter->setPen(Shade(0.8f));
        Painter->setBrush(Shade(0.55f));
        Painter->drawRect(Thumb.adjusted(0, 0, -1, -1));
        Painter->restore();
    }

private:
    const TQtTextView* FView;
};

TQtTextView::TQtTextView(QWidget* Window) : TQtWinControl(Window) {
    setFrameStyle(QFrame::NoFrame);
    setFont(OemFont(QStringLiteral("Terminus")));
    document()->setDocumentMargin(0);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // DOS tab stops: every eight columns.
    setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(u' '));
    auto* Style = new TScrollBarStyle(this);
    Style->setParent(this);
    verticalScrollBar()->setStyle(Style);
}

void TQtTextView::Clear() {
    clear();
    // The next text wraps at words again unless it holds an overlong run too.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TQtTextView::AddLines(const std::vector<std::string>& Lines) {
    if (Lines.empty())
        return;
    bool LongRun;
    QString Text = OemText(Lines, LongRun);
    if (LongRun)
        setWordWrapMode(QTextOption::WrapAnywhere);
    if (document()->isEmpty())
        setPlainText(Text);
    else
        appendPlainText(Text);
}

// The bitmap face has no strikes at twice its size: on a screen of two or
// more device pixels to a pixel, Qt would draw its 12-pixel glyphs unscaled
// in cells of twice the size, and text art would fall apart. There the text
// is drawn at one device pixel to a pixel and then enlarged by whole pixels,
// so it looks exactly as on an ordinary screen, only larger.
void TQtTextView::paintEvent(QPaintEvent* Event) {
    const qreal Ratio = viewport()->devicePixelRatioF();
    if (Ratio < 2 || Ratio != std::floor(Ratio)) {
        QPlainTextEdit::paintEvent(Event);
        return;
    }
    const QRect Area = Event->rect();
    QImage Canvas(Area.size(), QImage::Format_RGB32);
    Canvas.fill(palette().color(viewport()->backgroundRole()));
    {
        QPainter Painter(&Canvas);
        Painter.translate(-Area.topLeft());
        const QAbstractTextDocumentLayout::PaintContext Context = getPaintContext();
        QPointF Offset = contentOffset();
        for (QTextBlock Block = firstVisibleBlock(); Block.isValid(); Block = Block.next()) {
            const QRectF Bounds = blockBoundingRect(Block).translated(Offset);
            if (Bounds.top() > Area.bottom())
                break;
            QTextLayout* Layout = Block.layout();
            if (Block.isVisible() && Bounds.bottom() >= Area.top()) {
                QList<QTextLayout::FormatRange> Selections;
                const int Start = Block.position();
                const int End = Start + Block.length();
                for (const auto& Selection : Context.selections) {
                    const int From = std::max(Selection.cursor.selectionStart(), Start);
                    const int To = std::min(Selection.cursor.selectionEnd(), End);
                    if (From < To)
                        Selections.append({From - Start, To - From, Selection.format});
                }
                Layout->draw(&Painter, Offset, Selections, Area);
                if (Context.cursorPosition >= Start && Context.cursorPosition < End)
                    Layout->drawCursor(&Painter, Offset, Context.cursorPosition - Start,
                                       cursorWidth());
            }
            Offset.ry() += Bounds.height();
        }
    }
    QPainter(viewport()).drawImage(Area, Canvas);
}

// Never less than a few pixels to grab.
int TQtTextView::ScrollBarRoom() const {
    int Text = qCeil(TOemTextView::Columns * QFontMetricsF(font()).horizontalAdvance(u'x'));
    int Margins = 2 * static_cast<int>(document()->documentMargin()) + 2 * frameWidth();
    return std::max(6, width() - Text - Margins);
}
