// Highlighting of the eight command captions: Color, the picture's and the
// captions' mouse-move handlers, mouse routing, and repaints only on change.
// The desktop colour the captions start in is drawn by the face: see
// tests/Faces/Qt/QtHighlightTest.cpp.
#include "WindowFixture.h"

class Highlight : public WindowFixture {};

namespace {

// The highlight number each caption shows: the one white caption, 0 when all
// are black, -1 for any other mixture.
int Lit(const std::vector<TTextCaption*>& Captions) {
    int Number = 0;
    for (size_t Index = 0; Index < Captions.size(); ++Index) {
        const TColor Colour = Captions[Index]->FontColor();
        if (Colour == clWhite) {
            if (Number != 0)
                return -1;
            Number = int(Index) + 1;
        } else if (Colour != clBlack) {
            return -1;
        }
    }
    return Number;
}

TPoint Beside(TPoint Point, int Dx) {
    return {Point.X + Dx, Point.Y};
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
    EXPECT_EQ(Form->Header->FontColor(), clWhite);
    EXPECT_EQ(Form->InsLabel->FontColor(), clWindowText);
    Form->Color(1);
    Form->Image1MouseMove(Form->Image1, 0, 0, 0);
    EXPECT_EQ(Lit(Commands()), 0);
}

// The lit caption is painted white, the others black.
TEST_F(Highlight, LitCaptionIsPaintedWhite) {
    Open();
    Form->Color(3);
    int Checked = 0;
    for (const TFakeDraw& Draw : Window().Paint()) {
        if (Draw.Kind != TFakeDraw::TKind::Text || Draw.Text == Form->Header->Caption() ||
            Draw.Text == Form->InsLabel->Caption())
            continue;
        EXPECT_EQ(Draw.Font.Color, Draw.Text == "View file_id.diz" ? clWhite : clBlack)
            << Draw.Text;
        ++Checked;
    }
    EXPECT_EQ(Checked, 4);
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
    MoveTo({10, 10});
    EXPECT_EQ(Lit(Commands()), 0);
}

// As during an installation run, label1 lies over InsLabel's place; moves
// over it keep the highlight. (Moves over the input controls never reach the
// form: tests/Faces/Qt/QtHighlightTest.cpp.)
TEST_F(Highlight, CurrentFileCaptionLeavesTheHighlight) {
    Open();
    Form->label1->Show();
    Form->ProgressBar->Show();
    MoveTo(On(Form->But3));
    MoveTo(On(Form->label1));
    EXPECT_EQ(Lit(Commands()), 3);
    EXPECT_EQ(Form->label1->Caption(), "sdfdsfsdf");
}

TEST_F(Highlight, PressedCaptionStaysLitUntilReleased) {
    Open();
    int Clicks = 0;
    Form->But2->OnClick = [&](TObject*) { ++Clicks; };
    MoveTo(On(Form->But2));
    PressAt(On(Form->But2));
    MoveTo(On(Form->But3));
    EXPECT_EQ(Lit(Commands()), 2);
    MoveTo({10, 10});
    EXPECT_EQ(Lit(Commands()), 2);
    ReleaseAt({10, 10});
    EXPECT_EQ(Clicks, 0);
    MoveTo({12, 10});
    EXPECT_EQ(Lit(Commands()), 0);
}

TEST_F(Highlight, OkCaptionsLightOnlyThroughTheirOwnHandler) {
    Open();
    // The destination page's "Ok" and the viewer's stand at the same place.
    Form->but5->Show();
    MoveTo(On(Form->but5));
    EXPECT_EQ(Lit(Commands()), 5);
    Form->but5->Hide();
    Form->But8->Show();
    MoveTo(Beside(On(Form->But8), 1));
    EXPECT_EQ(Lit(Commands()), 8);
}

// Only a caption whose colour changes asks for a repaint, and only of its
// own place (with the air its focus rectangle takes).
TEST_F(Highlight, WritesThatChangeNothingRepaintNothing) {
    Open();
    Form->Color(0);
    Window().Invalidated.clear();

    Form->Color(1);
    EXPECT_EQ(Window().Invalidated, std::vector<TRect>{Form->But1->PaintRect()});

    Window().Invalidated.clear();
    for (int Move = 0; Move < 20; ++Move)
        MoveTo(Beside(On(Form->But1), Move % 5));
    Form->Color(1);
    EXPECT_TRUE(Window().Invalidated.empty());

    // From one caption to the next: both, nothing else.
    MoveTo(On(Form->But2));
    EXPECT_EQ(Window().Invalidated,
              (std::vector<TRect>{Form->But1->PaintRect(), Form->But2->PaintRect()}));
}

TEST_F(Highlight, LitCaptionComesBackLitWithItsPage) {
    Open();
    // "Destination" is lit when its command hides the main page; no move
    // happens until the destination page's "Ok" brings the main page back.
    MoveTo(On(Form->But4));
    Form->But4Click(Form->But4);
    ASSERT_EQ(Form->PageMismatch(TPage::Destination), std::string());
    EXPECT_EQ(Form->But4->FontColor(), clWhite);
    Form->but5Click(Form->but5);
    ASSERT_EQ(Form->PageMismatch(TPage::Main), std::string());
    EXPECT_EQ(Lit(Commands()), 4);
}

// Until the first highlighting the command captions are in the desktop's
// text colour; the first move over the picture makes them pure black.
TEST_F(Highlight, CaptionsStartInWindowTextColourAndTurnPureBlack) {
    Open();
    for (TTextCaption* Caption : Commands())
        EXPECT_EQ(Caption->FontColor(), clWindowText) << Caption->Name();
    for (const TFakeDraw& Draw : Window().Paint())
        if (Draw.Kind == TFakeDraw::TKind::Text && Draw.Text == "Install") {
            EXPECT_EQ(Draw.Font.Color, clWindowText);
        }
    Form->Image1MouseMove(Form->Image1, 0, 5, 5);
    EXPECT_EQ(Form->But1->FontColor(), clBlack);
    EXPECT_EQ(Form->But7->FontColor(), clBlack);
    EXPECT_EQ(Lit(Commands()), 0);
}
