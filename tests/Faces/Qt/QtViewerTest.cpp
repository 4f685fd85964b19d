// The Qt face's text view: its font, glyphs, tab stops, scroll bar and
// wrapping at the designed width, and the viewer page of the real window
// showing every line of a file as a line of the view.
#include "Faces/Qt/TQtTextView.h"
#include "Platform/CodePage.h"
#include "tests/Faces/Qt/QtWindowFixture.h"
#include "tests/support/BinaryText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using TLines = std::vector<std::string>;

// Rows the view wraps the block into at its present width.
int Rows(const TQtTextView& View, const QTextBlock& Block) {
    View.document()->documentLayout()->blockBoundingRect(Block);
    return Block.layout()->lineCount();
}

TEST(QtTextView, FontDrawsEveryByteInOneCellSize) {
    TQtTextView View(nullptr);
    QFontInfo Info(View.font());
    EXPECT_EQ(Info.family(), "Terminus");
    EXPECT_EQ(Info.pixelSize(), 12);
    QFontMetrics Metrics(View.font());
    // Rows follow each other without leading, so blocks of adjacent lines meet.
    EXPECT_EQ(Metrics.lineSpacing(), 12);
    for (int Byte = 0; Byte < 256; ++Byte) {
        if (Byte == '\t')
            continue;
        QChar Glyph(OemToUnicode(static_cast<unsigned char>(Byte)));
        EXPECT_TRUE(Metrics.inFont(Glyph)) << "byte " << Byte;
        EXPECT_EQ(Metrics.horizontalAdvance(Glyph), 6) << "byte " << Byte;
    }
}

TEST(QtTextView, ShowsEachByteAsItsGlyphOnOneLine) {
    std::string All;
    for (int Byte = 0; Byte < 256; ++Byte)
        All += static_cast<char>(Byte);
    TQtTextView View(nullptr);
    View.AddLines({All});
    ASSERT_EQ(View.document()->blockCount(), 1);
    std::u16string Expected = OemToUtf16(All);
    EXPECT_EQ(View.document()->firstBlock().text(),
              QString::fromUtf16(Expected.data(), qsizetype(Expected.size())));
}

// On a desktop without Terminus the system's fixed-pitch font stands in, at a
// size that still fits 80 columns beside the scroll bar.
TEST(QtTextView, WithoutTerminusEightyColumnsStillFit) {
    TQtTextView View(nullptr);
    View.setFont(TQtTextView::OemFont(QStringLiteral("No Such Family")));
    EXPECT_NE(QFontInfo(View.font()).family(), "No Such Family");
    EXPECT_TRUE(QFontInfo(View.font()).fixedPitch());
    View.resize(489, 241);
    View.show();
    View.AddLines({std::string(80, 'x'), std::string(80, '\xdb')});
    EXPECT_EQ(Rows(View, View.document()->firstBlock()), 1);
    EXPECT_EQ(Rows(View, View.document()->lastBlock()), 1);
}

// Tabs keep the columns of DOS text: stops every eight columns.
TEST(QtTextView, TabStopsEveryEightColumns) {
    TQtTextView View(nullptr);
    View.resize(489, 241);
    View.AddLines({"ab\tX\tY"});
    QTextCursor Cursor(View.document());
    Cursor.setPosition(3);
    EXPECT_EQ(View.cursorRect(Cursor).left(), 8 * 6);
    Cursor.setPosition(5);
    EXPECT_EQ(View.cursorRect(Cursor).left(), 16 * 6);
}

// Relative luminance of a colour, as the WCAG contrast ratio takes it.
double Luminance(QColor Colour) {
    auto Channel = [](double Value) {
        return Value <= 0.03928 ? Value / 12.92 : std::pow((Value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Channel(Colour.redF()) + 0.7152 * Channel(Colour.greenF()) +
           0.0722 * Channel(Colour.blueF());
}

// The mean colour of the pixels of Image in Area.
QColor MeanColour(const QImage& Image, QRect Area) {
    double Red = 0, Green = 0, Blue = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X) {
            const QColor Pixel = Image.pixelColor(X, Y);
            Red += Pixel.redF();
            Green += Pixel.greenF();
            Blue += Pixel.blueF();
        }
    const double Count = double(Area.width()) * Area.height();
    return QColor::fromRgbF(float(Red / Count), float(Green / Count), float(Blue / Count));
}

// The narrowed scroll bar's thumb must be easy to find on its groove: a
// contrast of at least 3:1, as asked of the parts of a control, at the
// narrowed width.
TEST(QtTextView, ScrollBarThumbStandsOutFromItsGroove) {
    TQtTextView View(nullptr);
    View.resize(489, 241);
    View.AddLines(std::vector<std::string>(300, "line"));
    View.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
    QScrollBar* Bar = View.verticalScrollBar();
    ASSERT_GT(Bar->maximum(), 0);
    EXPECT_LE(Bar->width(), 489 - 80 * 6);

    QStyleOptionSlider Option;
    Option.initFrom(Bar);
    Option.subControls = QStyle::SC_All;
    Option.orientation = Qt::Vertical;
    Option.minimum = Bar->minimum();
    Option.maximum = Bar->maximum();
    Option.sliderPosition = Option.sliderValue = Bar->value();
    Option.singleStep = Bar->singleStep();
    Option.pageStep = Bar->pageStep();
    const QRect Thumb = Bar->style()->subControlRect(QStyle::CC_ScrollBar, &Option,
                                                     QStyle::SC_ScrollBarSlider, Bar);
    const QRect Below = Bar->style()->subControlRect(QStyle::CC_ScrollBar, &Option,
                                                     QStyle::SC_ScrollBarAddPage, Bar);
    ASSERT_GT(Thumb.height(), 4);
    ASSERT_GT(Below.height(), 4);

    const QImage Picture = Bar->grab().toImage();
    const double ThumbLight = Luminance(MeanColour(Picture, Thumb.adjusted(1, 1, -1, -1)));
    const double GrooveLight = Luminance(MeanColour(Picture, Below.adjusted(1, 1, -1, -1)));
    const double Contrast =
        (std::max(ThumbLight, GrooveLight) + 0.05) / (std::min(ThumbLight, GrooveLight) + 0.05);
    EXPECT_GE(Contrast, 3.0) << "thumb luminance " << ThumbLight << ", groove " << GrooveLight;
}

// At the designed size 80 columns fit beside the scroll bar; longer lines
// wrap, prose at word boundaries, and a megabyte without a space in rows of 80.
TEST(QtTextView, EightyColumnsFitAndLongerLinesWrap) {
    TQtTextView View(nullptr);
    View.resize(489, 241);
    View.show();
    std::string Prose;
    while (Prose.size() < 300)
        Prose += "the quick brown fox jumps over the lazy dog ";
    View.AddLines({std::string(80, '\xdb'), std::string(81, '\xdb'), Prose});
    EXPECT_TRUE(View.verticalScrollBar()->isVisible());
    EXPECT_FALSE(View.horizontalScrollBar()->isVisible());

    QTextBlock Block = View.document()->firstBlock();
    EXPECT_EQ(Rows(View, Block), 1);
    Block = Block.next();
    EXPECT_EQ(Rows(View, Block), 2);
    Block = Block.next();
    ASSERT_GE(Rows(View, Block), 4);
    for (int Row = 0; Row + 1 < Block.layout()->lineCount(); ++Row) {
        QTextLine Line = Block.layout()->lineAt(Row);
        EXPECT_EQ(Prose[size_t(Line.textStart() + Line.textLength() - 1)], ' ') << "row " << Row;
    }

    View.Clear();
    View.AddLines({std::string(1 << 20, '\xb1')});
    Block = View.document()->firstBlock();
    EXPECT_EQ(Block.length() - 1, 1 << 20);
    EXPECT_EQ(Rows(View, Block), (1 << 20) / 80 + 1);
}

// The view's lines, each turned back from its glyphs to bytes; NUL, drawn as
// a blank, comes back as a space.
TLines ViewLines(const QPlainTextEdit& View) {
    static const std::map<char16_t, char> Bytes = [] {
        std::map<char16_t, char> Map;
        for (int Byte = 255; Byte > 0; --Byte)
            Map[OemToUnicode(static_cast<unsigned char>(Byte))] = static_cast<char>(Byte);
        return Map;
    }();
    TLines Lines;
    for (QTextBlock Block = View.document()->firstBlock(); Block.isValid(); Block = Block.next()) {
        std::string Line;
        for (QChar Char : Block.text()) {
            // Files of very many lines keep several lines to a paragraph.
            if (Char == QChar::LineSeparator) {
                Lines.push_back(Line);
                Line.clear();
                continue;
            }
            auto Found = Bytes.find(Char.unicode());
            Line += Found != Bytes.end() ? Found->second : '?';
        }
        Lines.push_back(Line);
    }
    return Lines;
}

// The viewer page of the window on the Qt face.
class QtViewer : public QtWindowFixture {
protected:
    TQtTextView& Memo() const { return dynamic_cast<TQtTextView&>(*QtWidgetOf(*Form->Memo1)); }
};

// Nothing past a 300th line may go missing, and a file of very many lines
// (kept several to a paragraph) still shows each line as a line.
TEST_F(QtViewer, EveryLineShownWhole) {
    Open();
    for (int Count : {5000, 120000}) {
        std::string Text;
        TLines Expected;
        for (int Line = 1; Line <= Count; ++Line) {
            Expected.push_back(Line % 7 ? "line " + std::to_string(Line) : " ");
            Text += (Line % 7 ? Expected.back() : "") + "\r\n";
        }
        WriteFile(Folder / "noc.nfo", Text);
        Form->But2Click();
        EXPECT_TRUE(ViewLines(Memo()) == Expected) << Count;
    }
}

// Binary lines (NUL, line feeds, every byte but CR and Ctrl-Z) and a line of
// a megabyte show whole: every line, every byte, NUL drawn as a blank.
TEST_F(QtViewer, BinaryFilesAndHugeLinesShownWhole) {
    const TLines Lines = BinaryTextLines();
    TLines Expected;
    for (std::string Line : Lines) {
        std::replace(Line.begin(), Line.end(), '\0', ' ');
        Expected.push_back(Line.empty() ? " " : Line);
    }
    WriteFile(Folder / "noc.nfo", JoinWithCrLf(Lines));
    Open();
    Form->But2Click();
    TLines Shown = ViewLines(Memo());
    ASSERT_EQ(Shown.size(), Expected.size());
    EXPECT_TRUE(Shown == Expected);
}

// Typed text is never saved, and the next View starts from an empty view,
// even one that finds no file.
TEST_F(QtViewer, TypedTextIsNeverSavedAndTheNextViewStartsEmpty) {
    WriteFile(Folder / "noc.nfo", "original\r\n");
    Open();
    Form->But2Click();
    ASSERT_TRUE(Memo().isVisible());
    QTest::keyClicks(&Memo(), "typed");
    ASSERT_NE(Memo().toPlainText().indexOf(QStringLiteral("typed")), -1);
    Form->But8Click();
    EXPECT_EQ(ReadFile(Folder / "noc.nfo"), "original\r\n");
    Form->But3Click();
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
    EXPECT_TRUE(Memo().document()->isEmpty());
    EXPECT_TRUE(Boxes.empty());
}

// The window's view at its designed size: 80 columns of text art fit on a
// row beside the scroll bar, the 81st wraps.
TEST_F(QtViewer, DesignedViewFitsEightyColumns) {
    WriteFile(Folder / "noc.nfo",
              std::string(80, '\xdb') + "\r\n" + std::string(81, '\xdb') + "\r\n");
    Open();
    Form->But2Click();
    ASSERT_EQ(Memo().document()->blockCount(), 2);
    EXPECT_EQ(Rows(Memo(), Memo().document()->firstBlock()), 1);
    EXPECT_EQ(Rows(Memo(), Memo().document()->lastBlock()), 2);
    EXPECT_TRUE(Memo().verticalScrollBar()->isVisible());
    EXPECT_FALSE(Memo().horizontalScrollBar()->isVisible());
}

} // namespace
