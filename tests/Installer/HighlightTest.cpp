// Highlighting of the eight command captions: Color, the picture's and the
// captions' mouse-move handlers, mouse routing, and repaints only on change.
#include "WindowFixture.h"

#include "Installer/TImage.h"
#include "Installer/TProgressBar.h"

#include <QCoreApplication>
#include <QPalette>

class Highlight : public WindowFixture {};

namespace {

// The highlight number each caption shows: the one white caption, 0 when all
// are black, -1 for any other mixture.
int Lit(const std::vector<TTextCaption*>& Captions) {
    int Number = 0;
    for (size_t Index = 0; Index < Captions.size(); ++Index) {
        const QColor Colour = Captions[Index]->FontColor();
        if (Colour == QColor(0xFF, 0xFF, 0xFF)) {
            if (Number != 0)
                return -1;
            Number = int(Index) + 1;
        } else if (Colour != QColor(0, 0, 0)) {
            return -1;
        }
    }
    return Number;
}

} // namespace

TEST_F(Highlight, ColorLightsOneCaptionAndWritesTheDesignedFont) {
    Open();
    const std::pair<int, int> Rows[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
                                        {7, 7}, {8, 8}, {0, 0}, {9, 0}, {-1, 0}};
    for (const auto& [Number, Expected] : Rows) {
        Form->Color(Number);
        EXPECT_EQ(Lit(Commands()), Expected) << "Color(" << Number << ")";
        for (TTextCaption* Caption : Commands()) {
            EXPECT_EQ(Caption->FontSize(), 8);
            EXPECT_EQ(Caption->FontStyle(), TFontStyles(fsBold));
        }
    }
    // The non-command captions keep their own colours.
    EXPECT_EQ(Form->Header->FontColor(), QColor(Qt::white));
    Form->Color(1);
    Form->Image1MouseMove(Form->Image1, {}, 0, 0);
    EXPECT_EQ(Lit(Commands()), 0);
}

TEST_F(Highlight, MouseMovesLightTheCaptionUnderThePointer) {
    Open();
    MoveTo(On(Form->But1));
    EXPECT_EQ(Lit(Commands()), 1);
    // Straight from one caption onto the next, without the picture between.
    MoveTo(On(Form->But2));
    EXPECT_EQ(Lit(Commands()), 2);
    // Captions without highlighting change nothing.
    MoveTo(On(Form->Header));
    EXPECT_EQ(Lit(Commands()), 2);
    MoveTo(On(Form->InsLabel));
    EXPECT_EQ(Lit(Commands()), 2);
    // The hidden "Ok" captions get no moves: the picture does.
    MoveTo(On(Form->but5));
    EXPECT_EQ(Lit(Commands()), 0);
    MoveTo(On(Form->But4));
    EXPECT_EQ(Lit(Commands()), 4);
    MoveTo(QPoint(10, 10));
    EXPECT_EQ(Lit(Commands()), 0);
}

TEST_F(Highlight, CurrentFileCaptionAndInputControlsLeaveTheHighlight) {
    Open();
    // As during an installation run: label1 lies over InsLabel's place.
    Form->label1->show();
    Form->ProgressBar->show();
    MoveTo(On(Form->But3));
    MoveTo(On(Form->label1));
    EXPECT_EQ(Lit(Commands()), 3);
    MoveTo(On(Form->ProgressBar));
    EXPECT_EQ(Lit(Commands()), 3);
}

TEST_F(Highlight, PressedCaptionStaysLitUntilReleased) {
    Open();
    int Clicks = 0;
    Form->But2->OnClick = [&](QObject*) { ++Clicks; };
    MoveTo(On(Form->But2));
    QTest::mousePress(Handle(), Qt::LeftButton, {}, On(Form->But2));
    MoveTo(On(Form->But3));
    EXPECT_EQ(Lit(Commands()), 2);
    MoveTo(QPoint(10, 10));
    EXPECT_EQ(Lit(Commands()), 2);
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Clicks, 0);
    MoveTo(QPoint(12, 10));
    EXPECT_EQ(Lit(Commands()), 0);
}

TEST_F(Highlight, OkCaptionsLightOnlyThroughTheirOwnHandler) {
    Open();
    // The destination page's "Ok" and the viewer's stand at the same place.
    Form->but5->show();
    MoveTo(On(Form->but5));
    EXPECT_EQ(Lit(Commands()), 5);
    Form->but5->hide();
    Form->But8->show();
    MoveTo(On(Form->But8) + QPoint(1, 0));
    EXPECT_EQ(Lit(Commands()), 8);
}

TEST_F(Highlight, WritesThatChangeNothingRepaintNothing) {
    Open();
    TPaintCounter Paints;
    for (TTextCaption* Caption : Commands())
        Paints.Watch(Caption);
    // The title is no command caption and lies apart from them: once its
    // paint has come, whatever Color asked for has been painted too.
    Form->Color(0);
    ASSERT_TRUE(Repainted(Form->Header));
    Paints.Reset();

    Form->Color(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Paints.Count(Form->But1) >= 1; }, 10000));
    QCoreApplication::processEvents();
    for (TTextCaption* Caption : Commands())
        if (Caption != Form->But1) {
            EXPECT_EQ(Paints.Count(Caption), 0) << Caption->objectName().toStdString();
        }

    Paints.Reset();
    for (int Move = 0; Move < 20; ++Move)
        MoveTo(On(Form->But1) + QPoint(Move % 5, 0));
    Form->Color(1);
    ASSERT_TRUE(Repainted(Form->Header));
    for (TTextCaption* Caption : Commands())
        EXPECT_EQ(Paints.Count(Caption), 0) << Caption->objectName().toStdString();
}

TEST_F(Highlight, LitCaptionComesBackLitWithItsPage) {
    Open();
    // "Destination" is lit when its command hides the main page; no move
    // happens until the destination page's "Ok" brings the main page back.
    MoveTo(On(Form->But4));
    Form->But4Click(Form->But4);
    ASSERT_EQ(Form->PageMismatch(TPage::Destination), QString());
    EXPECT_EQ(Form->But4->FontColor(), QColor(Qt::white));
    Form->but5Click(Form->but5);
    ASSERT_EQ(Form->PageMismatch(TPage::Main), QString());
    EXPECT_EQ(Lit(Commands()), 4);
}

TEST(HighlightStart, CaptionsStartInWindowTextColourAndTurnPureBlack) {
    const QPalette Saved = QApplication::palette();
    QPalette Reddish = Saved;
    Reddish.setColor(QPalette::WindowText, QColor(0x80, 0x10, 0x10));
    QApplication::setPalette(Reddish);
    {
        TForm1 Form;
        EXPECT_EQ(Form.But1->FontColor(), QColor(0x80, 0x10, 0x10));
        Form.Image1MouseMove(Form.Image1, {}, 5, 5);
        EXPECT_EQ(Form.But1->FontColor(), QColor(0, 0, 0));
        EXPECT_EQ(Form.But7->FontColor(), QColor(0, 0, 0));
    }
    QApplication::setPalette(Saved);
}
