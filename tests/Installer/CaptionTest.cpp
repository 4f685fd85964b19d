// The text caption on its own: when its command runs, where mouse messages go,
// its size, and that it never takes the focus.
#include "Installer/TMessageBox.h"
#include "Installer/TTextCaption.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

QFont CaptionFont() {
    QFont Font(QStringLiteral("DejaVu Sans Condensed"));
    Font.setPixelSize(11);
    Font.setBold(true);
    return Font;
}

// A shown top-level with two captions whose rectangles overlap, Upper above
// Lower. Input goes through the window, so Qt routes it as for a user.
class CaptionFixture : public testing::Test {
protected:
    void SetUp() override {
        Window.resize(200, 100);
        for (TTextCaption* Caption : {Lower, Upper})
            Caption->SetDesignFont(CaptionFont(), 8, Qt::black);
        Lower->SetCaption(QStringLiteral("Lower caption"));
        Lower->move(10, 10);
        Upper->SetCaption(QStringLiteral("Upper"));
        Upper->move(40, 16);
        Lower->OnClick = [this](QObject*) { ++LowerClicks; };
        Upper->OnClick = [this](QObject*) { ++UpperClicks; };
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    void TearDown() override { SetMessageBoxHook({}); }

    QWindow* Handle() { return Window.windowHandle(); }
    // A point of Caption that no other caption covers, in window coordinates.
    static QPoint Inside(TTextCaption* Caption) {
        return Caption->geometry().topLeft() + QPoint(2, 3);
    }
    static QPoint Outside(TTextCaption* Caption) {
        return Caption->geometry().bottomRight() + QPoint(5, 5);
    }

    QWidget Window;
    TTextCaption* Lower = new TTextCaption(&Window);
    TTextCaption* Upper = new TTextCaption(&Window);
    int LowerClicks = 0;
    int UpperClicks = 0;
};

} // namespace

TEST_F(CaptionFixture, CommandRunsOnlyOnLeftPressAndReleaseInside) {
    struct Row {
        const char* Gesture;
        Qt::MouseButton Button;
        bool ReleaseInside;
        int Clicks;
    };
    const Row Rows[] = {
        {"left press and release inside", Qt::LeftButton, true, 1},
        {"left press inside, release outside", Qt::LeftButton, false, 0},
        {"right button", Qt::RightButton, true, 0},
        {"middle button", Qt::MiddleButton, true, 0},
    };
    for (const Row& R : Rows) {
        LowerClicks = 0;
        QTest::mousePress(Handle(), R.Button, {}, Inside(Lower));
        QTest::mouseMove(Handle(), R.ReleaseInside ? Inside(Lower) : Outside(Lower));
        QTest::mouseRelease(Handle(), R.Button, {},
                            R.ReleaseInside ? Inside(Lower) : Outside(Lower));
        EXPECT_EQ(LowerClicks, R.Clicks) << R.Gesture;
    }
}

TEST_F(CaptionFixture, PressOffAndBackOnBeforeReleaseStillRuns) {
    QTest::mousePress(Handle(), Qt::LeftButton, {}, Inside(Lower));
    QTest::mouseMove(Handle(), Outside(Lower));
    QTest::mouseMove(Handle(), Inside(Lower));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Inside(Lower));
    EXPECT_EQ(LowerClicks, 1);
}

TEST_F(CaptionFixture, DoubleClickRunsCommandOnce) {
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, Inside(Lower));
    EXPECT_EQ(LowerClicks, 1);
}

TEST_F(CaptionFixture, PressedCaptionGetsEveryMoveAndReleaseUntilReleased) {
    std::vector<QPoint> LowerMoves;
    int UpperMoves = 0;
    Lower->OnMouseMove = [&](QObject*, Qt::KeyboardModifiers, int X, int Y) {
        LowerMoves.emplace_back(X, Y);
    };
    Upper->OnMouseMove = [&](QObject*, Qt::KeyboardModifiers, int, int) { ++UpperMoves; };
    const QPoint OnUpperOnly = Upper->geometry().bottomLeft() + QPoint(2, -1);
    ASSERT_FALSE(Lower->geometry().contains(OnUpperOnly));
    QTest::mousePress(Handle(), Qt::LeftButton, {}, Inside(Lower));
    LowerMoves.clear();
    QTest::mouseMove(Handle(), OnUpperOnly);
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, OnUpperOnly);
    // Captured: the move over Upper went to Lower, in Lower's coordinates,
    // and the release over Upper ran neither command.
    ASSERT_EQ(LowerMoves.size(), 1u);
    EXPECT_EQ(LowerMoves[0], Lower->mapFrom(&Window, OnUpperOnly));
    EXPECT_EQ(UpperMoves, 0);
    EXPECT_EQ(LowerClicks + UpperClicks, 0);

    QTest::mouseMove(Handle(), OnUpperOnly + QPoint(1, 0));
    EXPECT_EQ(UpperMoves, 1);
}

TEST_F(CaptionFixture, TopmostShownCaptionGetsTheMouseAndHiddenOnesNone) {
    const QPoint Shared = Upper->geometry().topLeft() + QPoint(2, 2);
    ASSERT_TRUE(Lower->geometry().contains(Shared));
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Shared);
    EXPECT_EQ(UpperClicks, 1);
    EXPECT_EQ(LowerClicks, 0);

    Upper->hide();
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Shared);
    EXPECT_EQ(UpperClicks, 1);
    EXPECT_EQ(LowerClicks, 1);

    Lower->hide();
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Shared);
    EXPECT_EQ(UpperClicks + LowerClicks, 2);
}

TEST_F(CaptionFixture, ClickingNeverTakesTheFocus) {
    auto* Entry = new QLineEdit(&Window);
    Entry->move(10, 60);
    Entry->show();
    Entry->setFocus();
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Inside(Lower));
    EXPECT_EQ(LowerClicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), Entry);
    EXPECT_EQ(Lower->focusPolicy(), Qt::NoFocus);
}

TEST_F(CaptionFixture, ErrorReportReleasesTheCapture) {
    std::vector<TMessageBoxRequest> Shown;
    SetMessageBoxHook([&](const TMessageBoxRequest& Request) { Shown.push_back(Request); });
    Lower->OnMouseDown = [](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        throw std::runtime_error("Press failed");
    };
    QTest::mousePress(Handle(), Qt::LeftButton, {}, Inside(Lower));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Inside(Lower));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, QStringLiteral("Press failed."));
    EXPECT_TRUE(Shown[0].ErrorReport);
    // The press that failed left no capture behind, so its release ran nothing.
    EXPECT_EQ(LowerClicks, 0);
}

TEST_F(CaptionFixture, AutoSizeKeepsLeftEdgeAndFixedSizeCentres) {
    const QFontMetrics Metrics(Lower->font());
    Lower->SetCaption(QStringLiteral("A much longer caption text"));
    EXPECT_EQ(Lower->pos(), QPoint(10, 10));
    EXPECT_EQ(Lower->width(),
              Metrics.horizontalAdvance(QStringLiteral("A much longer caption text")));
    EXPECT_EQ(Lower->height(), Metrics.height());

    Upper->SetAutoSize(false);
    Upper->resize(120, 13);
    Upper->SetCaption(QStringLiteral("A text longer than the old one"));
    EXPECT_EQ(Upper->size(), QSize(120, 13));
    // Centred: the text's ink starts about as far from the left edge as it
    // ends from the right edge.
    Upper->SetCaption(QStringLiteral("Ok"));
    const QImage Image = Upper->grab().toImage();
    int First = Image.width(), Last = -1;
    for (int X = 0; X < Image.width(); ++X)
        for (int Y = 0; Y < Image.height(); ++Y)
            if (qAlpha(Image.pixel(X, Y)) > 0 && qGray(Image.pixel(X, Y)) < 128) {
                First = std::min(First, X);
                Last = std::max(Last, X);
            }
    ASSERT_GE(Last, First);
    EXPECT_NEAR(First, Image.width() - 1 - Last, 2);
}
