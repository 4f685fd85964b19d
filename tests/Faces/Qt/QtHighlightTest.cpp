// Highlighting on the Qt face: moves over an input control stay with that
// control, and the captions start in the desktop's text colour. The
// highlighting rules are tested on the fake face in
// tests/Installer/HighlightTest.cpp.
#include "QtWindowFixture.h"

#include <QPalette>

namespace {

// Pixels of the caption's place whose red exceeds their blue: on the blue
// picture only a reddish ink makes them.
int ReddishPixels(QWidget* Window, const TControl* Caption) {
    const QImage Image =
        Window->grab(QRect(Caption->Left(), Caption->Top(), Caption->Width(), Caption->Height()))
            .toImage();
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Count += qRed(Image.pixel(X, Y)) > qBlue(Image.pixel(X, Y)) + 20;
    return Count;
}

// The darkest pixel of the caption's place, by grey level.
QRgb DarkestPixel(QWidget* Window, const TControl* Caption) {
    const QImage Image =
        Window->grab(QRect(Caption->Left(), Caption->Top(), Caption->Width(), Caption->Height()))
            .toImage();
    QRgb Darkest = qRgb(255, 255, 255);
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (qGray(Image.pixel(X, Y)) < qGray(Darkest))
                Darkest = Image.pixel(X, Y);
    return Darkest;
}

// Puts the application's palette back however the test ends.
struct TSavedPalette {
    QPalette Saved = QApplication::palette();
    ~TSavedPalette() { QApplication::setPalette(Saved); }
};

} // namespace

class QtHighlight : public QtWindowFixture {};

// As during an installation run: the progress bar takes its own moves, so
// the highlight stays.
TEST_F(QtHighlight, InputControlsLeaveTheHighlight) {
    Open();
    Form->label1->Show();
    Form->ProgressBar->Show();
    // Qt drops a move to where the pointer already is; start away from
    // every caption.
    MoveTo(QPoint(1, 1));
    MoveTo(On(Form->But3));
    ASSERT_EQ(Form->But3->FontColor(), clWhite);
    MoveTo(On(Form->ProgressBar));
    EXPECT_EQ(Form->But3->FontColor(), clWhite);
    // The picture beside it still takes the highlight away.
    MoveTo(QPoint(10, 10));
    EXPECT_EQ(Form->But3->FontColor(), clBlack);
}

// Until the first highlighting the captions are drawn in the desktop's
// window text colour; afterwards in pure black.
TEST_F(QtHighlight, CaptionsStartInWindowTextColourAndTurnPureBlack) {
    TSavedPalette Restore;
    QPalette Reddish = Restore.Saved;
    Reddish.setColor(QPalette::WindowText, QColor(0x80, 0x10, 0x10));
    QApplication::setPalette(Reddish);
    Open();
    EXPECT_GT(ReddishPixels(Window(), Form->But1), 0);
    EXPECT_GT(ReddishPixels(Window(), Form->But4), 0);

    Form->Image1MouseMove(Form->Image1, 0, 5, 5);
    EXPECT_EQ(ReddishPixels(Window(), Form->But1), 0);
    EXPECT_EQ(ReddishPixels(Window(), Form->But4), 0);
    // Black ink darkens the blue picture without tinting it.
    const QRgb Ink = DarkestPixel(Window(), Form->But1);
    EXPECT_LT(qGray(Ink), 40);
    EXPECT_LE(qRed(Ink), qBlue(Ink));
}

// A highlight change repaints the window; writes that change nothing and
// moves within the lit caption paint nothing.
TEST_F(QtHighlight, WritesThatChangeNothingRepaintNothing) {
    Open();
    MoveTo(QPoint(1, 1));
    ASSERT_TRUE(Repainted(Window()));
    TPaintCounter Paints;
    Paints.Watch(Window());
    Form->Color(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Paints.Count(Window()) > 0; }, 10000));

    Paints.Reset();
    for (int Move = 0; Move < 20; ++Move)
        MoveTo(On(Form->But1) + QPoint(Move % 5, 0));
    Form->Color(1);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Paints.Count(Window()), 0);
}
