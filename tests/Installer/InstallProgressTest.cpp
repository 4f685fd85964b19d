// The installing page's progress: the bar's range and position for sizes up
// to and beyond 32 bits, label1 for names the library cannot end with a NUL,
// and a screen that catches up with the values when painting was held back.
#include "tests/Installer/InstallFixture.h"

#include "Installer/TPaintPacer.h"
#include "Installer/TProgressBar.h"
#include "Installer/TTextCaption.h"
#include "tests/support/FakeUnRAR.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QTest>

#include <gmock/gmock.h>

#include <climits>

namespace {

constexpr qint64 GiB = qint64(1) << 30;

struct TBarCase {
    const char* Name;
    qint64 Min, Max, Position;
    int Minimum, Maximum, Value, Shift;
};

class ProgressBarValues : public testing::TestWithParam<TBarCase> {};

TEST_P(ProgressBarValues, KeepTheSignedRangeAndScaleBeyondIt) {
    const TBarCase& Case = GetParam();
    TProgressBar Bar;
    Bar.SetMin(Case.Min);
    Bar.SetPosition(Case.Min);
    Bar.SetMax(Case.Max);
    Bar.SetPosition(Case.Position);
    EXPECT_EQ(Bar.minimum(), Case.Minimum);
    EXPECT_EQ(Bar.maximum(), Case.Maximum);
    EXPECT_EQ(Bar.value(), Case.Value);
    EXPECT_EQ(Bar.Shift(), Case.Shift);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressBarValues,
    testing::Values(
        TBarCase{"Small", 0, 100, 40, 0, 100, 40, 0},
        TBarCase{"Above65535", 0, 200000, 150000, 0, 200000, 150000, 0},
        TBarCase{"HighestSigned", 0, INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX, 0},
        TBarCase{"TwoGiB", 0, 2 * GiB, 2 * GiB, 0, int(GiB), int(GiB), 1},
        TBarCase{"HighestUnsigned", 0, UINT_MAX, GiB, 0, int(UINT_MAX >> 1), int(GiB >> 1), 1},
        TBarCase{"FiveGiB", 0, 5 * GiB + 100, 4 * GiB, 0, int((5 * GiB + 100) >> 2), int(GiB), 2},
        TBarCase{"EmptyEntry", 0, 0, 0, 0, 0, 0, 0},
        TBarCase{"PositionPastTheEnd", 0, 100, 150, 0, 100, 100, 0},
        TBarCase{"NegativeRange", -50, 50, -10, -50, 50, -10, 0}),
    [](const testing::TestParamInfo<TBarCase>& Info) { return Info.param.Name; });

TEST(ProgressBar, StartsAtZeroOfZeroToHundred) {
    TProgressBar Bar;
    EXPECT_EQ(Bar.minimum(), 0);
    EXPECT_EQ(Bar.maximum(), 100);
    EXPECT_EQ(Bar.value(), 0);
}

TEST(ProgressBar, EmptyRangeDrawsAnEmptyBarNotABusyIndicator) {
    TProgressBar Empty, Zero;
    for (TProgressBar* Bar : {&Empty, &Zero})
        Bar->resize(225, 16);
    Empty.SetMax(0);
    Zero.SetMax(1);
    EXPECT_EQ(Empty.grab().toImage(), Zero.grab().toImage());
}

// Counts paints of a widget and remembers the bar value each one showed.
class TPaintRecorder : public QObject {
public:
    explicit TPaintRecorder(TProgressBar* Bar) : FBar(Bar) { Bar->installEventFilter(this); }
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
    TProgressBar* FBar;
};

TEST(PaintPacer, HoldsBackPaintsAndShowsTheLastValueWhenItGoes) {
    QWidget Window;
    Window.resize(300, 50);
    auto* Bar = new TProgressBar(&Window);
    Bar->setGeometry(10, 10, 225, 16);
    Bar->SetMax(2000);
    TPaintRecorder Recorder(Bar);
    Window.show();
    // The first paint of the shown window is none of the pacer's business.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Recorder.Paints > 0; }, 10000));
    Recorder.Paints = 0;
    {
        TPaintPacer Pacer(&Window);
        // Without the pacer every step of a pixel or more repaints at once.
        for (int Position = 1; Position <= 2000; ++Position) {
            Bar->SetPosition(Position);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Bar->value(), 2000);
    }
    EXPECT_EQ(Recorder.LastPaintedValue, 2000);
    EXPECT_LT(Recorder.Paints, 100);
}

TFakeEntry MakeEntry(const std::string& Name, uint64_t Size, const std::vector<int>& Blocks) {
    TFakeEntry Entry;
    Entry.Name = Name;
    Entry.UnpSize = Size;
    Entry.Blocks = Blocks;
    return Entry;
}

// Runs of the scripted library, for what real archives cannot be made to
// give on demand.
class InstallProgress : public TInstallFixture {
protected:
    void SetUp() override {
        TInstallFixture::SetUp();
        WriteFile(Release / "release.rar", "scripted");
        Form->RAR->Library = TFakeUnRAR::Library();
    }
    TFakeUnRAR Fake;
};

TEST_F(InstallProgress, NameOf260BytesWithoutNulIsShownWhole) {
    const std::string Name(260, 'n');
    Fake.Archive.Entries = {MakeEntry(Name + "tail", 10, {10})};

    Form->But1Click();

    ASSERT_EQ(Entries.size(), 1u);
    EXPECT_EQ(Entries[0].Caption, Name);
}

struct THugeCase {
    const char* Name;
    uint64_t Size;
    std::vector<int> Blocks;
    // Whether the low 32 bits of the size tell the size: not for 4 GiB and
    // more, whose bar grows its range as the count passes it and so refills.
    bool SizeKnown;
};

class InstallHugeEntry : public InstallProgress, public testing::WithParamInterface<THugeCase> {};

// The library gives the low 32 bits of the size and of the running count;
// the bar still ends full, and where the size is known it never goes back.
TEST_P(InstallHugeEntry, BarRunsFromEmptyToFull) {
    Fake.Archive.Entries = {MakeEntry("huge.bin", GetParam().Size, GetParam().Blocks),
                            MakeEntry("next.txt", 5, {5})};

    Form->But1Click();

    ASSERT_EQ(Entries.size(), 2u);
    const TInstallEntryView& Huge = Entries[0];
    EXPECT_EQ(Huge.StartValue, 0);
    if (GetParam().SizeKnown) {
        EXPECT_TRUE(std::is_sorted(Huge.Values.begin(), Huge.Values.end()));
    }
    EXPECT_GT(Huge.Values.front(), 0);
    EXPECT_EQ(Huge.EndValue, Huge.EndMaximum);
    // The next entry starts over in bytes.
    EXPECT_EQ(Entries[1].Maximum, 5);
    EXPECT_EQ(Entries[1].EndValue, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, InstallHugeEntry,
    testing::Values(THugeCase{"ThreeGiB", 3ull << 30, {1 << 30, 1 << 30, 1 << 30}, true},
                    THugeCase{"FourGiB", 4ull << 30, {1 << 30, 1 << 30, 1 << 30, 1 << 30}, true},
                    THugeCase{"FiveGiBAndABit",
                              (5ull << 30) + 100,
                              {1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30, 100},
                              false}),
    [](const testing::TestParamInfo<THugeCase>& Info) { return Info.param.Name; });

} // namespace
