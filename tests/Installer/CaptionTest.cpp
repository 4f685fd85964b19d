// The text caption on its own: when its command runs, where mouse messages go,
// its size and how it paints. That clicking one never takes the focus, and
// how its text looks, are the face's part: tests/Faces/Qt/QtCaptionTest.cpp.
#include "Controls/TForm.h"
#include "Controls/TImage.h"
#include "Controls/TMessageBox.h"
#include "Controls/TTextCaption.h"
#include "tests/Faces/FakeMessageBoxes.h"
#include "tests/FakeFace/FakeFace.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

// A shown window with a picture beneath two captions whose rectangles
// overlap, Upper above Lower. The mouse goes in where a face hands it to the
// form.
class CaptionFixture : public testing::Test {
protected:
    void SetUp() override {
        Back->SetBounds(0, 0, 200, 100);
        for (TTextCaption* Caption : {Lower, Upper})
            Caption->SetFont({TDesignFont::Caption, 8, fsBold, clBlack});
        Lower->SetCaption("Lower caption");
        Lower->SetBounds(10, 10, 0, 0);
        Upper->SetCaption("Upper");
        Upper->SetBounds(40, 16, 0, 0);
        Lower->OnClick = [this](TObject*) { ++LowerClicks; };
        Upper->OnClick = [this](TObject*) { ++UpperClicks; };
        Window.Show();
    }
    void TearDown() override { RecordMessageBoxes({}); }

    // A point of Caption that no other caption covers, in window coordinates.
    static TPoint Inside(const TTextCaption* Caption) {
        return {Caption->Left() + 2, Caption->Top() + 3};
    }
    static TPoint Outside(const TTextCaption* Caption) {
        return {Caption->BoundsRect().Right + 4, Caption->BoundsRect().Bottom + 4};
    }
    void Move(TPoint At) { Window.MouseMove(0, At.X, At.Y); }
    void Press(TPoint At, TMouseButton Button = TMouseButton::mbLeft, TShiftState Shift = 0) {
        Window.MouseDown(Button, Shift, At.X, At.Y);
    }
    void Release(TPoint At, TMouseButton Button = TMouseButton::mbLeft) {
        Window.MouseUp(Button, 0, At.X, At.Y);
    }
    void Click(TPoint At) {
        Press(At);
        Release(At);
    }

    TForm Window;
    TImage* Back = Window.AddControl<TImage>("Back", TPicture::Background);
    TTextCaption* Lower = Window.AddControl<TTextCaption>("Lower");
    TTextCaption* Upper = Window.AddControl<TTextCaption>("Upper");
    int LowerClicks = 0;
    int UpperClicks = 0;
};

} // namespace

TEST_F(CaptionFixture, CommandRunsOnlyOnLeftPressAndReleaseInside) {
    struct Row {
        const char* Gesture;
        TMouseButton Button;
        bool ReleaseInside;
        int Clicks;
    };
    const Row Rows[] = {
        {"left press and release inside", TMouseButton::mbLeft, true, 1},
        {"left press inside, release outside", TMouseButton::mbLeft, false, 0},
        {"right button", TMouseButton::mbRight, true, 0},
        {"middle button", TMouseButton::mbMiddle, true, 0},
    };
    for (const Row& R : Rows) {
        LowerClicks = 0;
        Press(Inside(Lower), R.Button);
        Move(R.ReleaseInside ? Inside(Lower) : Outside(Lower));
        Release(R.ReleaseInside ? Inside(Lower) : Outside(Lower), R.Button);
        EXPECT_EQ(LowerClicks, R.Clicks) << R.Gesture;
        EXPECT_EQ(Window.Captured(), nullptr) << R.Gesture;
    }
}

TEST_F(CaptionFixture, PressOffAndBackOnBeforeReleaseStillRuns) {
    Press(Inside(Lower));
    Move(Outside(Lower));
    Move(Inside(Lower));
    Release(Inside(Lower));
    EXPECT_EQ(LowerClicks, 1);
}

// The second press of a double-click comes with ssDouble; the click ran on
// the first press and release.
TEST_F(CaptionFixture, DoubleClickRunsCommandOnce) {
    Click(Inside(Lower));
    Press(Inside(Lower), TMouseButton::mbLeft, ssLeft | ssDouble);
    Release(Inside(Lower));
    EXPECT_EQ(LowerClicks, 1);
}

TEST_F(CaptionFixture, PressedCaptionGetsEveryMoveAndReleaseUntilReleased) {
    std::vector<TPoint> LowerMoves;
    std::vector<TPoint> LowerReleases;
    int UpperMoves = 0;
    Lower->OnMouseMove = [&](TObject*, TShiftState, int X, int Y) { LowerMoves.push_back({X, Y}); };
    Lower->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        LowerReleases.push_back({X, Y});
    };
    Upper->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++UpperMoves; };
    const TPoint OnUpperOnly{Upper->Left() + 2, Upper->BoundsRect().Bottom - 2};
    ASSERT_FALSE(Lower->BoundsRect().Contains(OnUpperOnly.X, OnUpperOnly.Y));
    ASSERT_TRUE(Upper->BoundsRect().Contains(OnUpperOnly.X, OnUpperOnly.Y));
    Press(Inside(Lower));
    EXPECT_EQ(Window.Captured(), Lower);
    LowerMoves.clear();
    Move(OnUpperOnly);
    Release(OnUpperOnly);
    // Captured: the move and the release over Upper went to Lower, in
    // Lower's coordinates, and the release over Upper ran neither command.
    const TPoint InLower{OnUpperOnly.X - Lower->Left(), OnUpperOnly.Y - Lower->Top()};
    EXPECT_EQ(LowerMoves, std::vector<TPoint>{InLower});
    EXPECT_EQ(LowerReleases, std::vector<TPoint>{InLower});
    EXPECT_EQ(UpperMoves, 0);
    EXPECT_EQ(LowerClicks + UpperClicks, 0);
    EXPECT_EQ(Window.Captured(), nullptr);

    Move({OnUpperOnly.X + 1, OnUpperOnly.Y});
    EXPECT_EQ(UpperMoves, 1);
}

TEST_F(CaptionFixture, TopmostShownCaptionGetsTheMouseAndHiddenOnesNone) {
    const TPoint Shared{Upper->Left() + 2, Upper->Top() + 2};
    ASSERT_TRUE(Lower->BoundsRect().Contains(Shared.X, Shared.Y));
    Click(Shared);
    EXPECT_EQ(UpperClicks, 1);
    EXPECT_EQ(LowerClicks, 0);

    Upper->Hide();
    Click(Shared);
    EXPECT_EQ(UpperClicks, 1);
    EXPECT_EQ(LowerClicks, 1);

    // With both hidden the picture beneath gets the mouse.
    Lower->Hide();
    int BackMoves = 0;
    Back->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++BackMoves; };
    Move(Shared);
    Click(Shared);
    EXPECT_EQ(UpperClicks + LowerClicks, 2);
    EXPECT_EQ(BackMoves, 1);
}

// A caption hidden while it holds the mouse lets go: its release runs nothing.
TEST_F(CaptionFixture, HidingThePressedCaptionEndsItsCapture) {
    Press(Inside(Lower));
    Lower->Hide();
    EXPECT_EQ(Window.Captured(), nullptr);
    Lower->Show();
    Release(Inside(Lower));
    EXPECT_EQ(LowerClicks, 0);
}

TEST_F(CaptionFixture, ErrorReportReleasesTheCapture) {
    std::vector<TMessageBoxRequest> Shown;
    RecordMessageBoxes([&](const TMessageBoxRequest& Request) { Shown.push_back(Request); });
    Lower->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
        throw std::runtime_error("Press failed");
    };
    Press(Inside(Lower));
    EXPECT_EQ(Window.Captured(), nullptr);
    EXPECT_EQ(FakeApplication().MouseReleases, 1);
    Release(Inside(Lower));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Press failed.");
    EXPECT_TRUE(Shown[0].ErrorReport);
    // The press that failed left no capture behind, so its release ran nothing.
    EXPECT_EQ(LowerClicks, 0);
}

TEST_F(CaptionFixture, AutoSizeKeepsLeftEdgeAndFixedSizeCentres) {
    TFakeForm& Face = FakeFormOf(Window);
    TFakeCanvas& Measure = Face.Measure;
    const TRect Before = Lower->BoundsRect();
    Face.Invalidated.clear();
    Lower->SetCaption("A much longer caption text");
    EXPECT_EQ(Lower->Left(), 10);
    EXPECT_EQ(Lower->Top(), 10);
    EXPECT_EQ(Lower->Width(), Measure.TextWidth("A much longer caption text", Lower->Font()));
    EXPECT_EQ(Lower->Height(), Measure.TextHeight(Lower->Font()));
    // Both the old place and the new one are painted again.
    EXPECT_EQ(Face.Invalidated, (std::vector<TRect>{Before, Lower->BoundsRect()}));

    Upper->SetAutoSize(false);
    Upper->SetBounds(40, 16, 120, 13);
    Upper->SetCaption("A text longer than the old one");
    EXPECT_EQ(Upper->Width(), 120);
    EXPECT_EQ(Upper->Height(), 13);
    Upper->SetCaption("Ok");
    EXPECT_EQ(Upper->BoundsRect(), (TRect{40, 16, 160, 29}));

    // The text goes in the whole box, centred for the fixed size, from the
    // left for the auto-sized one; the picture first, beneath them.
    const std::vector<TFakeDraw> Draws = Face.Paint();
    ASSERT_EQ(Draws.size(), 3u);
    EXPECT_EQ(Draws[0].Kind, TFakeDraw::TKind::Picture);
    EXPECT_EQ(Draws[1].Text, "A much longer caption text");
    EXPECT_EQ(Draws[1].Box, Lower->BoundsRect());
    EXPECT_EQ(Draws[1].Align, TTextAlign::Left);
    EXPECT_EQ(Draws[2].Text, "Ok");
    EXPECT_EQ(Draws[2].Box, Upper->BoundsRect());
    EXPECT_EQ(Draws[2].Align, TTextAlign::Center);
    EXPECT_EQ(Draws[2].Font, Upper->Font());
}

// A larger font makes an auto-sized caption larger; a write of the value the
// caption has changes nothing and paints nothing.
TEST_F(CaptionFixture, FontWritesResizeAndRepaintOnlyOnChange) {
    TFakeForm& Face = FakeFormOf(Window);
    const int Width = Lower->Width();
    Face.Invalidated.clear();
    Lower->SetFontColor(clBlack);
    Lower->SetFontSize(8);
    Lower->SetFontStyle(fsBold);
    Lower->SetCaption("Lower caption");
    EXPECT_TRUE(Face.Invalidated.empty());

    Lower->SetFontSize(16);
    EXPECT_EQ(Lower->Width(), 2 * Width);
    EXPECT_FALSE(Face.Invalidated.empty());
    Face.Invalidated.clear();
    Lower->SetFontColor(clWhite);
    EXPECT_EQ(Face.Invalidated, std::vector<TRect>{Lower->BoundsRect()});
}
