// The installing page's progress: the bar's range and position for sizes up
// to and beyond 32 bits, label1 for names the library cannot end with a NUL,
// and paced painting while the run goes. How the Qt face draws the bar and
// paces its paints is tested in tests/Faces/Qt/QtControlsTest.cpp.
#include "tests/Installer/InstallFixture.h"

#include "Controls/TForm.h"
#include "Controls/TProgressBar.h"
#include "Controls/TTextCaption.h"
#include "tests/FakeFace/FakeFace.h"
#include "tests/support/FakeUnRAR.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr std::int64_t GiB = std::int64_t(1) << 30;

// A progress bar on a window of its own.
class ProgressBarFixture : public testing::Test {
protected:
    TForm Page;
    TProgressBar& Bar = *Page.AddControl<TProgressBar>("ProgressBar");
    const TFakeProgressBar& Shown = FakeOf<TFakeProgressBar>(Bar);
};

struct TBarCase {
    const char* Name;
    std::int64_t Min, Max, Position;
    // What the face is told, and the shift that makes it fit.
    int Minimum, Maximum, Value, Shift;
};

class ProgressBarValues : public ProgressBarFixture,
                          public testing::WithParamInterface<TBarCase> {};

TEST_P(ProgressBarValues, KeepTheSignedRangeAndScaleBeyondIt) {
    const TBarCase& Case = GetParam();
    Bar.SetMin(Case.Min);
    Bar.SetPosition(Case.Min);
    Bar.SetMax(Case.Max);
    Bar.SetPosition(Case.Position);
    EXPECT_EQ(Shown.Min, Case.Minimum);
    EXPECT_EQ(Shown.Max, Case.Maximum);
    EXPECT_EQ(Shown.Position, Case.Value);
    EXPECT_EQ(Bar.Shift(), Case.Shift);
    // The control keeps the values as set, the position within the range.
    EXPECT_EQ(Bar.Min(), Case.Min);
    EXPECT_EQ(Bar.Max(), Case.Max);
    EXPECT_EQ(Bar.Position(), std::clamp(Case.Position, Case.Min, Case.Max));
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

using ProgressBar = ProgressBarFixture;

TEST_F(ProgressBar, StartsAtZeroOfZeroToHundred) {
    EXPECT_EQ(Bar.Min(), 0);
    EXPECT_EQ(Bar.Max(), 100);
    EXPECT_EQ(Bar.Position(), 0);
    EXPECT_EQ(Shown.Min, 0);
    EXPECT_EQ(Shown.Max, 100);
    EXPECT_EQ(Shown.Position, 0);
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

// Painting is paced for exactly the run: on when it starts, off when it ends.
TEST_F(InstallProgress, PaintIsPacedWhileTheRunGoes) {
    Fake.Archive.Entries = {MakeEntry("a.bin", 3000, {1000, 1000, 1000}),
                            MakeEntry("b.bin", 10, {10})};
    std::vector<std::vector<bool>> DuringEntries;
    AfterEntryBegins = [&](const RARHeaderData&) {
        DuringEntries.push_back(FakeFormOf(*Form).PacedPaint);
    };

    Form->But1Click();

    EXPECT_THAT(DuringEntries,
                testing::ElementsAre(std::vector<bool>{true}, std::vector<bool>{true}));
    EXPECT_THAT(FakeFormOf(*Form).PacedPaint, testing::ElementsAre(true, false));
}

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
// the bar still ends full, and where the size is known it never goes back on
// the screen. In bytes the count never goes back and ends at the true size.
TEST_P(InstallHugeEntry, BarRunsFromEmptyToFull) {
    Fake.Archive.Entries = {MakeEntry("huge.bin", GetParam().Size, GetParam().Blocks),
                            MakeEntry("next.txt", 5, {5})};

    Form->But1Click();

    ASSERT_EQ(Entries.size(), 2u);
    const TInstallEntryView& Huge = Entries[0];
    EXPECT_EQ(Huge.ShownStartValue, 0);
    ASSERT_FALSE(Huge.ShownValues.empty());
    if (GetParam().SizeKnown) {
        EXPECT_TRUE(std::is_sorted(Huge.ShownValues.begin(), Huge.ShownValues.end()));
    }
    EXPECT_GT(Huge.ShownValues.front(), 0);
    EXPECT_EQ(Huge.ShownEndValue, Huge.ShownEndMaximum);

    EXPECT_EQ(Huge.StartValue, 0);
    EXPECT_TRUE(std::is_sorted(Huge.Values.begin(), Huge.Values.end()));
    EXPECT_EQ(Huge.EndValue, std::int64_t(GetParam().Size));
    EXPECT_EQ(Huge.EndValue, Huge.EndMaximum);
    // The next entry starts over in bytes.
    EXPECT_EQ(Entries[1].Maximum, 5);
    EXPECT_EQ(Entries[1].EndValue, 5);
    EXPECT_EQ(Entries[1].ShownMaximum, 5);
    EXPECT_EQ(Entries[1].ShownEndValue, 5);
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

// Entries written under other names (the library corrected them for the
// system) are listed once, after the run, in one box: the first ten with
// both names and how many more.
TEST_F(InstallProgress, RenamedEntriesAreListedOnceAfterTheRun) {
    struct TCase {
        size_t Renamed;
        std::string Ending;
    };
    for (const TCase& Case : {TCase{0, ""}, TCase{2, "\nr2:.txt -> r2_.txt"},
                              TCase{12, "\nr10:.txt -> r10_.txt\n\nand 2 more"}}) {
        SCOPED_TRACE(std::to_string(Case.Renamed) + " renamed");
        Fake.Archive.Entries = {MakeEntry("plain.txt", 5, {5})};
        for (size_t I = 1; I <= Case.Renamed; ++I) {
            std::string Stem = "r";
            Stem += std::to_string(I);
            TFakeEntry Entry = MakeEntry(Stem + ":.txt", 5, {5});
            Entry.DiskName = Stem + "_.txt";
            Fake.Archive.Entries.push_back(Entry);
        }
        bool MainPageAtTheBox = false;
        OnBox = [&](TMessageBoxRequest&) {
            MainPageAtTheBox = Form->PageMismatch(TPage::Main).empty();
        };

        Form->But1Click();

        if (Case.Renamed == 0) {
            EXPECT_THAT(Boxes(), testing::IsEmpty());
            continue;
        }
        ASSERT_EQ(Boxes().size(), 1u);
        const std::string Box = Boxes()[0];
        EXPECT_TRUE(Box.starts_with("Installed under other names, which this system can hold:\n"
                                    "\nr1:.txt -> r1_.txt"))
            << Box;
        EXPECT_TRUE(Box.ends_with(Case.Ending)) << Box;
        EXPECT_EQ(std::count(Box.begin(), Box.end(), '\n'),
                  Case.Renamed > 10 ? 13 : 1 + long(Case.Renamed));
        EXPECT_TRUE(MainPageAtTheBox);
        Log.clear();
    }
}
