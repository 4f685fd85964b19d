// Text captions on the Qt face: Qt's mouse input reaches them as the form
// routes it, clicking one never takes the keyboard focus, and their text is
// measured and centred with the real fonts. The captions' rules are tested on
// the fake face in tests/Installer/CaptionTest.cpp.
#include "QtWindowFixture.h"
#include "tests/Faces/FakeMessageBoxes.h"

#include <QFontMetrics>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// A shown window of its own with one caption on the window's colour.
class QtCaptionFixture : public testing::Test {
protected:
    void SetUp() override {
        Caption->SetFont({TDesignFont::Caption, 8, fsBold, clBlack});
        Caption->SetCaption("Lower caption");
        Caption->SetBounds(10, 10, 0, 0);
        Caption->OnClick = [this](TObject*) { ++Clicks; };
        Window.SetClientBounds(100, 100, 200, 100);
        Window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(Window)));
    }

    QWindow* Handle() const { return QtWindowOf(Window)->windowHandle(); }
    QPoint Inside() const { return QPoint(Caption->Left() + 2, Caption->Top() + 3); }
    QPoint Outside() const {
        return QPoint(Caption->BoundsRect().Right + 5, Caption->BoundsRect().Bottom + 5);
    }

    TForm Window;
    TImage* Back = Window.AddControl<TImage>("Back", TPicture::Background);
    TTextCaption* Caption = Window.AddControl<TTextCaption>("Caption");
    int Clicks = 0;
};

} // namespace

// The face hands the form each button and the second press of a
// double-click as such.
TEST_F(QtCaptionFixture, QtMouseInputClicksAsTheFormRoutesIt) {
    struct Row {
        const char* Gesture;
        std::function<void()> Do;
        int Clicks;
    };
    const Row Rows[] = {
        {"left click", [&] { QTest::mouseClick(Handle(), Qt::LeftButton, {}, Inside()); }, 1},
        {"right click", [&] { QTest::mouseClick(Handle(), Qt::RightButton, {}, Inside()); }, 0},
        {"middle click", [&] { QTest::mouseClick(Handle(), Qt::MiddleButton, {}, Inside()); }, 0},
        {"double-click", [&] { QTest::mouseDClick(Handle(), Qt::LeftButton, {}, Inside()); }, 1},
        {"release outside",
         [&] {
             QTest::mousePress(Handle(), Qt::LeftButton, {}, Inside());
             QTest::mouseMove(Handle(), Outside());
             QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Outside());
         },
         0},
        {"off and back on",
         [&] {
             QTest::mousePress(Handle(), Qt::LeftButton, {}, Inside());
             QTest::mouseMove(Handle(), Outside());
             QTest::mouseMove(Handle(), Inside());
             QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Inside());
         },
         1},
    };
    for (const Row& R : Rows) {
        Clicks = 0;
        R.Do();
        EXPECT_EQ(Clicks, R.Clicks) << R.Gesture;
        EXPECT_EQ(Window.Captured(), nullptr) << R.Gesture;
    }
}

// Auto-sized: the real text's advance and line height, left edge kept.
// Fixed size: the text's ink starts about as far from the left edge as it
// ends from the right edge.
TEST_F(QtCaptionFixture, AutoSizeTakesTheRealTextSizeAndFixedSizeCentres) {
    const QFontMetrics Metrics(DesignQFont(Caption->Font()));
    Caption->SetCaption("A much longer caption text");
    EXPECT_EQ(Caption->Left(), 10);
    EXPECT_EQ(Caption->Top(), 10);
    EXPECT_EQ(Caption->Width(),
              Metrics.horizontalAdvance(QStringLiteral("A much longer caption text")));
    EXPECT_EQ(Caption->Height(), Metrics.height());

    Caption->SetAutoSize(false);
    Caption->SetBounds(10, 10, 120, 13);
    Caption->SetCaption("Ok");
    EXPECT_EQ(Caption->Width(), 120);
    Back->Hide();
    ASSERT_TRUE(Repainted(QtWindowOf(Window)));
    const QImage Image = QtWindowOf(Window)->grab(QRect(10, 10, 120, 13)).toImage();
    int First = Image.width(), Last = -1;
    for (int X = 0; X < Image.width(); ++X)
        for (int Y = 0; Y < Image.height(); ++Y)
            if (qGray(Image.pixel(X, Y)) < 128) {
                First = std::min(First, X);
                Last = std::max(Last, X);
            }
    ASSERT_GE(Last, First);
    EXPECT_NEAR(First, Image.width() - 1 - Last, 2);
}

TEST_F(QtWindowFixture, ClickingNeverTakesTheFocus) {
    Open();
    // On the destination page the entry has the focus; Makedir lies beside it.
    Form->But4Click(Form->But4);
    QWidget* Entry = QtWidgetOf(*Form->Edit1);
    Entry->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Entry; }, 10000));
    int Clicks = 0;
    Form->But7->OnClick = [&](TObject*) { ++Clicks; };
    ClickAt(On(Form->But7));
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), Entry);
}

// Qt grabs the mouse for the widget a press went to; the error report of a
// failed press must leave nothing that makes its release run the command.
TEST_F(QtCaptionFixture, ErrorReportOfAPressLeavesNoCapture) {
    std::vector<TMessageBoxRequest> Shown;
    RecordMessageBoxes([&](const TMessageBoxRequest& Request) { Shown.push_back(Request); });
    Caption->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
        throw std::runtime_error("Press failed");
    };
    QTest::mousePress(Handle(), Qt::LeftButton, {}, Inside());
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Inside());
    RecordMessageBoxes({});
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Press failed.");
    EXPECT_TRUE(Shown[0].ErrorReport);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The next click works as ever.
    Caption->OnMouseDown = nullptr;
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Clicks, 1);
}
