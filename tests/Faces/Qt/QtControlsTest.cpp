// The Qt face's progress bar and paint pacer: an empty range drawn as an
// empty bar, and paints held back while painting is paced, the last value
// shown when pacing ends.
#include "Controls/TForm.h"
#include "Controls/TProgressBar.h"
#include "Faces/Qt/TPaintPacer.h"
#include "Faces/Qt/TQtApplication.h"
#include "Faces/Qt/TQtForm.h"
#include "Faces/Qt/TQtProgressBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The pacer's interval: the form's, and the pacer's own default.
constexpr int Interval = 40;

// The face linked in is the Qt one: forms get Qt windows, windowed controls
// Qt widgets of those windows, and the message loop is the Qt application's.
TEST(QtFaces, FormsAndTheirControlsAreQtWidgets) {
    TForm Page;
    TProgressBar* Bar = Page.AddControl<TProgressBar>("ProgressBar");
    EXPECT_NE(dynamic_cast<TQtForm*>(&Page.Face()), nullptr);
    const std::unique_ptr<TFormFace> Face = Faces().CreateForm(Page);
    const auto* Window = dynamic_cast<const TQtForm*>(Face.get());
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(&Window->Form(), &Page);
    ASSERT_NE(QtWidgetOf(*Bar), nullptr);
    EXPECT_EQ(QtWidgetOf(*Bar)->parentWidget(), QtWindowOf(Page));
    EXPECT_EQ(dynamic_cast<TQtApplication*>(&Faces().Application()), TQtApplication::Instance());
}

// An entry of no bytes gives the bar an empty range: it must look like an
// empty bar, not like the style's busy indicator.
TEST(QtProgressBar, EmptyRangeDrawsAnEmptyBarNotABusyIndicator) {
    TForm Page;
    TProgressBar* Empty = Page.AddControl<TProgressBar>("Empty");
    TProgressBar* Zero = Page.AddControl<TProgressBar>("Zero");
    for (TProgressBar* Bar : {Empty, Zero})
        Bar->SetBounds(0, 0, 225, 16);
    Empty->SetMax(0);
    Zero->SetMax(1);
    auto* EmptyBar = dynamic_cast<TQtProgressBar*>(QtWidgetOf(*Empty));
    auto* ZeroBar = dynamic_cast<TQtProgressBar*>(QtWidgetOf(*Zero));
    ASSERT_TRUE(EmptyBar && ZeroBar);
    ASSERT_EQ(EmptyBar->minimum(), EmptyBar->maximum());
    EXPECT_FALSE(EmptyBar->isTextVisible());
    EXPECT_EQ(EmptyBar->grab().toImage(), ZeroBar->grab().toImage());
}

// Counts paints of a bar and remembers the value each one showed.
class TPaintRecorder : public QObject {
public:
    explicit TPaintRecorder(TQtProgressBar* Bar) : FBar(Bar) { Bar->installEventFilter(this); }
    int Paints = 0;
    int LastPaintedValue = -1;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            ++Paints;
            LastPaintedValue = FBar->value();
        }
        return false;
    }

private:
    TQtProgressBar* FBar;
};

// A window with a bar of 0 to 2000, shown and painted once, and a way to
// pace its painting (Pace(true)) and to end that (Pace(false)).
struct TPacedWindow {
    QWidget* Window;
    TQtProgressBar* Bar;
    std::function<void(bool)> Pace;
};

struct TPacerCase {
    const char* Name;
    // Runs Test on a window made for the case.
    std::function<void(const std::function<void(TPacedWindow&)>& Test)> Make;
};

const TPacerCase PacerCases[] = {
    {"ThePacerItself",
     [](const std::function<void(TPacedWindow&)>& Test) {
         QWidget Window;
         Window.resize(300, 50);
         auto* Bar = new TQtProgressBar(&Window);
         Bar->setGeometry(10, 10, 225, 16);
         Bar->SetRange(0, 2000);
         std::unique_ptr<TPaintPacer> Pacer;
         TPacedWindow Paced{&Window, Bar, [&](bool On) {
                                if (On)
                                    Pacer = std::make_unique<TPaintPacer>(&Window, Interval);
                                else
                                    Pacer.reset();
                            }};
         Test(Paced);
     }},
    // As the installation run paces the window through its face.
    {"TheFormsPacedPaint",
     [](const std::function<void(TPacedWindow&)>& Test) {
         TForm Page;
         Page.SetClientBounds(100, 100, 300, 50);
         TProgressBar* Control = Page.AddControl<TProgressBar>("ProgressBar");
         Control->SetBounds(10, 10, 225, 16);
         Control->SetMax(2000);
         TPacedWindow Paced{QtWindowOf(Page), dynamic_cast<TQtProgressBar*>(QtWidgetOf(*Control)),
                            [&](bool On) { Page.Face().SetPacedPaint(On); }};
         Test(Paced);
     }},
};

class PaintPacer : public testing::TestWithParam<TPacerCase> {};

// The same run of 2000 steps, first unpaced, where the bar repaints at every
// step it can show, then paced: at most one paint per interval of the run's
// time besides one at once, and the last value shown when pacing ends.
TEST_P(PaintPacer, HoldsBackPaintsAndShowsTheLastValueWhenItGoes) {
    GetParam().Make([](TPacedWindow& Paced) {
        ASSERT_NE(Paced.Bar, nullptr);
        TPaintRecorder Recorder(Paced.Bar);
        Paced.Window->show();
        // The first paint of the shown window is none of the pacer's business.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Recorder.Paints > 0; }, 10000));
        // The run's time in milliseconds.
        auto Run = [&] {
            QElapsedTimer Time;
            Time.start();
            for (int Position = 1; Position <= 2000; ++Position) {
                Paced.Bar->SetPosition(Position);
                QCoreApplication::processEvents();
            }
            return Time.elapsed();
        };

        Recorder.Paints = 0;
        Run();
        const int Unpaced = Recorder.Paints;
        EXPECT_GT(Unpaced, 10);
        Paced.Bar->SetPosition(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Recorder.LastPaintedValue == 0; }, 10000));

        Recorder.Paints = 0;
        Paced.Pace(true);
        const qint64 Elapsed = Run();
        EXPECT_EQ(Paced.Bar->value(), 2000);
        EXPECT_LE(Recorder.Paints, 1 + Elapsed / Interval + 1) << Unpaced << " unpaced";
        Paced.Pace(false);
        EXPECT_EQ(Recorder.LastPaintedValue, 2000);
        EXPECT_LT(Recorder.Paints, 100);
    });
}

INSTANTIATE_TEST_SUITE_P(Ways, PaintPacer, testing::ValuesIn(PacerCases),
                         [](const testing::TestParamInfo<TPacerCase>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
