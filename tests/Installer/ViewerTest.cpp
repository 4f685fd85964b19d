// The text viewer: the view of code page 437 text and the viewer page of the
// window ("View noc.nfo", "View file_id.diz" and its "Ok").
#include "tests/Installer/ViewerFixture.h"

#include "Installer/TOemTextView.h"
#include "Installer/TTextCaption.h"
#include "Platform/CodePage.h"
#include "Platform/Directory.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <sys/stat.h>

#include <cmath>

namespace {

using TLines = std::vector<std::string>;

// Rows the view wraps the block into at its present width.
int Rows(const TOemTextView& View, const QTextBlock& Block) {
    View.document()->documentLayout()->blockBoundingRect(Block);
    return Block.layout()->lineCount();
}

TEST(OemTextView, FontDrawsEveryByteInOneCellSize) {
    TOemTextView View;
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

TEST(OemTextView, ShowsEachByteAsItsGlyphOnOneLine) {
    std::string All;
    for (int Byte = 0; Byte < 256; ++Byte)
        All += static_cast<char>(Byte);
    TOemTextView View;
    View.AddLine(All);
    ASSERT_EQ(View.document()->blockCount(), 1);
    std::u16string Expected = OemToUtf16(All);
    EXPECT_EQ(View.document()->firstBlock().text(),
              QString::fromUtf16(Expected.data(), qsizetype(Expected.size())));
}

// On a desktop without Terminus the system's fixed-pitch font stands in, at a
// size that still fits 80 columns beside the scroll bar.
TEST(OemTextView, WithoutTerminusEightyColumnsStillFit) {
    TOemTextView View;
    View.setFont(TOemTextView::OemFont(QStringLiteral("No Such Family")));
    EXPECT_NE(QFontInfo(View.font()).family(), "No Such Family");
    EXPECT_TRUE(QFontInfo(View.font()).fixedPitch());
    View.resize(489, 241);
    View.show();
    View.AddLines({std::string(80, 'x'), std::string(80, '\xdb')});
    EXPECT_EQ(Rows(View, View.document()->firstBlock()), 1);
    EXPECT_EQ(Rows(View, View.document()->lastBlock()), 1);
}

// Tabs keep the columns of DOS text: stops every eight columns.
TEST(OemTextView, TabStopsEveryEightColumns) {
    TOemTextView View;
    View.resize(489, 241);
    View.AddLine("ab\tX\tY");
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
TEST(OemTextView, ScrollBarThumbStandsOutFromItsGroove) {
    TOemTextView View;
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
TEST(OemTextView, EightyColumnsFitAndLongerLinesWrap) {
    TOemTextView View;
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
    View.AddLine(std::string(1 << 20, '\xb1'));
    Block = View.document()->firstBlock();
    EXPECT_EQ(Block.length() - 1, 1 << 20);
    EXPECT_EQ(Rows(View, Block), (1 << 20) / 80 + 1);
}

struct TViewCase {
    const char* Name;
    std::string Bytes;
    TLines Memo;
};

const TViewCase ViewRows[] = {
    {"ThreeLinesWithoutFinalEnd", "one\r\ntwo\r\nthree", {"one", "two", "three"}},
    {"EmptyFile", "", {" "}},
    {"EmptyLineAtTheEnd", "one\r\n\r\n", {"one", " "}},
    {"CtrlZInTheMiddle", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
    {"LineFeedsOnlyMakeOneLine", "one\ntwo\n", {"one\ntwo\n"}},
    {"TextArtAndNul",
     std::string("\xc9\xcd\xbb\0\xdb\xb2\xb1\xb0\r\n\xc8\xcd\xbc", 13),
     {"\xc9\xcd\xbb \xdb\xb2\xb1\xb0", "\xc8\xcd\xbc"}},
};

class ViewCases : public TViewerFixture, public testing::WithParamInterface<TViewCase> {};

TEST_P(ViewCases, MemoShowsTheLinesOfTheFile) {
    WriteFile(Release / "noc.nfo", GetParam().Bytes);
    CreateForm();
    Form->But2Click();
    EXPECT_EQ(MemoLines(), GetParam().Memo);
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_TRUE(Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Viewer, ViewCases, testing::ValuesIn(ViewRows),
                         [](const testing::TestParamInfo<TViewCase>& Info) {
                             return std::string(Info.param.Name);
                         });

using Viewer = TViewerFixture;

// Clicks on the captions, as the user does; Ok leaves the text in the hidden
// memo until the next View clears it.
TEST_F(Viewer, ViewAndOkSwitchPages) {
    WriteFile(Release / "noc.nfo", "info\r\n");
    WriteFile(Release / "file_id.diz", "Release\r\n");
    CreateForm();
    QTest::mouseClick(Form->But2, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_EQ(MemoLines(), TLines{"info"});
    QTest::mouseClick(Form->But8, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
    EXPECT_EQ(MemoLines(), TLines{"info"});
    QTest::mouseClick(Form->But3, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_EQ(MemoLines(), TLines{"Release"});
    EXPECT_TRUE(Shown.empty());
}

// Nothing past a 300th line may go missing, and a file of very many lines
// (kept several to a paragraph) still shows each line as a line.
TEST_F(Viewer, EveryLineShownWhole) {
    for (int Count : {5000, 120000}) {
        std::string Text;
        TLines Expected;
        for (int Line = 1; Line <= Count; ++Line) {
            Expected.push_back(Line % 7 ? "line " + std::to_string(Line) : " ");
            Text += (Line % 7 ? Expected.back() : "") + "\r\n";
        }
        WriteFile(Release / "noc.nfo", Text);
        CreateForm();
        Form->But2Click();
        EXPECT_EQ(MemoLines(), Expected) << Count;
    }
}

// Typed text is never saved, and the next View starts from an empty memo,
// even one that finds no file.
TEST_F(Viewer, MissingFileChangesNothingButClearsTheMemo) {
    WriteFile(Release / "noc.nfo", "original\r\n");
    CreateForm();
    Form->But2Click();
    QTest::keyClicks(Form->Memo1, "typed");
    Form->But8Click();
    EXPECT_EQ(ReadFile(Release / "noc.nfo"), "original\r\n");
    Form->But3Click();
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
    EXPECT_TRUE(Form->Memo1->document()->isEmpty());
    EXPECT_TRUE(Shown.empty());
}

// The viewer looks in the folder that is current at the click, which the
// destination page may have changed.
TEST_F(Viewer, LooksInTheCurrentFolder) {
    WriteFile(Release / "noc.nfo", "start\r\n");
    WriteFile(Release / "elsewhere/keep", "");
    CreateForm();
    SetCurrentDir(Release / "elsewhere");
    Form->But2Click();
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
    WriteFile(Release / "elsewhere/noc.nfo", "elsewhere\r\n");
    Form->But2Click();
    EXPECT_EQ(MemoLines(), TLines{"elsewhere"});
}

// The I/O error escapes the click and becomes the error report; the page has
// already changed, the memo stays empty, and Ok goes back.
TEST_F(Viewer, UnreadableFileIsReportedOnTheViewerPage) {
    if (RanAsUnprivilegedChild())
        return;
    WriteFile(Release / "noc.nfo", "secret\r\n");
    ASSERT_EQ(chmod((Release / "noc.nfo").c_str(), 0), 0);
    CreateForm();
    QTest::mouseClick(Form->But2, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(Shown[0].ErrorReport);
    EXPECT_EQ(Shown[0].Text.toStdString(), "File access denied.");
    EXPECT_EQ(Form->PageMismatch(TPage::Viewer), "");
    EXPECT_TRUE(Form->Memo1->document()->isEmpty());
    QTest::mouseClick(Form->But8, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
}

// Binary lines (NUL, line feeds, every byte but CR and Ctrl-Z) and a line of
// a megabyte arrive whole: every line, every byte, NUL drawn as a blank.
TEST_F(Viewer, BinaryFilesAndHugeLinesShownWhole) {
    std::string Text;
    TLines Expected;
    unsigned Seed = 1;
    for (int Line = 0; Line < 2000; ++Line) {
        std::string Bytes(Line == 1000 ? 1 << 20 : Line % 97, '\0');
        for (char& Byte : Bytes) {
            Seed = Seed * 1103515245 + 12345;
            Byte = static_cast<char>(Seed >> 16);
            if (Byte == '\r' || Byte == '\x1A')
                Byte = '\0';
        }
        Text += Bytes + "\r\n";
        for (char& Byte : Bytes)
            if (Byte == '\0')
                Byte = ' ';
        Expected.push_back(Bytes.empty() ? " " : Bytes);
    }
    WriteFile(Release / "noc.nfo", Text);
    CreateForm();
    Form->But2Click();
    TLines Memo = MemoLines();
    ASSERT_EQ(Memo.size(), Expected.size());
    EXPECT_TRUE(Memo == Expected);
}

} // namespace
