// The keyboard and the screen reader beside the mouse: focus cues only once a
// key was used, mouse users' pages as designed, Enter on the folder list, and
// what the screen reader is told and can press.
#include "WindowFixture.h"

#include "Controls/TDirectoryListBox.h"
#include "Controls/TEdit.h"
#include "Controls/TTextCaption.h"
#include "Platform/Directory.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

namespace {

class Keyboard : public WindowFixture {
protected:
    // The focus rectangles of a full paint.
    std::vector<TRect> FocusRects() {
        std::vector<TRect> Rects;
        for (const TFakeDraw& Draw : Window().Paint())
            if (Draw.Kind == TFakeDraw::TKind::FocusRect)
                Rects.push_back(Draw.Box);
        return Rects;
    }
    void Key(TKey Key, TShiftState Shift = 0) {
        Form->KeyDown(Key, Shift);
        FakeApplication().ProcessMessages();
    }
};

} // namespace

TEST_F(Keyboard, FocusRectangleOnlyOnceAKeyWasUsedAndWhileTheWindowHasTheKeyboard) {
    Open();
    Form->FocusIn();
    MoveTo(On(Form->But2));
    EXPECT_THAT(FocusRects(), IsEmpty());

    Key(TKey::Tab);
    EXPECT_EQ(FocusRects(), std::vector<TRect>{Form->But1->PaintRect()});
    // The rectangle lies around the text, not on it.
    EXPECT_LT(Form->But1->PaintRect().Left, Form->But1->Left());
    EXPECT_GT(Form->But1->PaintRect().Right, Form->But1->BoundsRect().Right);

    Form->FocusOut();
    EXPECT_THAT(FocusRects(), IsEmpty());
    Form->FocusIn();
    EXPECT_EQ(FocusRects(), std::vector<TRect>{Form->But1->PaintRect()});

    // On a windowed control, no caption shows one.
    Key(TKey::Tab, ssShift);
    Key(TKey::Enter);
    ASSERT_TRUE(Form->PageMismatch(TPage::Destination).empty());
    while (Form->FocusedControl() != Form->Edit1)
        Key(TKey::Tab);
    EXPECT_EQ(Window().FocusedChild, &Form->Edit1->Face());
    EXPECT_THAT(FocusRects(), IsEmpty());
}

// A user who never pressed a key sees the pages as designed: when the control
// with the keyboard hides, the keyboard goes to the window, and nothing lights.
TEST_F(Keyboard, MouseUsersPagesLightNothing) {
    Open();
    ClickAt(On(Form->But4));
    // The user clicked into the name entry, which took the keyboard.
    Window().FocusedChild = &Form->Edit1->Face();
    Form->Color(0);
    ClickAt(On(Form->but5));
    FakeApplication().ProcessMessages();

    EXPECT_TRUE(Form->PageMismatch(TPage::Main).empty());
    EXPECT_EQ(Form->FocusedControl(), nullptr);
    EXPECT_EQ(Window().FocusedChild, nullptr);
    for (TTextCaption* Caption : {Form->But1, Form->But2, Form->But3, Form->But4})
        EXPECT_EQ(Caption->FontColor(), clBlack) << Caption->Name();
    EXPECT_THAT(FocusRects(), IsEmpty());
}

TEST_F(Keyboard, EnterOnTheFolderListOpensTheHighlightedRow) {
    std::filesystem::create_directory(Folder / "sub");
    Open();
    Key(TKey::Tab, ssShift);
    Key(TKey::Enter);
    while (Form->FocusedControl() != Form->DirectoryListBox1)
        Key(TKey::Tab);
    TDirectoryListBox& List = *Form->DirectoryListBox1;
    const int Sub = int(List.RowCount()) - 1;
    ASSERT_EQ(List.RowText(size_t(Sub)), "sub");
    List.SetHighlightedRow(Sub);

    Key(TKey::Enter);

    EXPECT_EQ(List.OpenFolder(), Folder / "sub");
    EXPECT_EQ(GetCurrentDir(), Folder / "sub");
    // Enter meant the list's row, not a command.
    EXPECT_TRUE(Form->PageMismatch(TPage::Destination).empty());
}

TEST_F(Keyboard, ScreenReaderPressRunsFromTheLoopOnlyWhileTheCaptionShows) {
    Open();
    Form->QueueClick(*Form->But4);
    EXPECT_TRUE(Form->PageMismatch(TPage::Main).empty());
    FakeApplication().ProcessMessages();
    EXPECT_TRUE(Form->PageMismatch(TPage::Destination).empty());

    // Pressed, then hidden by a page change before the loop takes it.
    Form->QueueClick(*Form->But7);
    Form->but5Click();
    FakeApplication().ProcessMessages();
    EXPECT_TRUE(Form->PageMismatch(TPage::Main).empty());
    EXPECT_THAT(Boxes, IsEmpty());
}

TEST_F(Keyboard, ScreenReaderIsToldOfFocusTextsAndPages) {
    Open();
    EXPECT_EQ(Form->But1->AccessibleRole(), TAccessibleRole::PushButton);
    EXPECT_EQ(Form->But1->AccessibleName(), "Install");
    EXPECT_EQ(Form->InsLabel->AccessibleRole(), TAccessibleRole::StaticText);
    EXPECT_EQ(Form->Image1->AccessibleRole(), TAccessibleRole::None);
    Window().Accessible.clear();

    Key(TKey::Tab);
    Form->label1->SetCaption("readme.txt");
    Form->ShowStep(TPageStep::Installing);

    const std::vector<std::string>& Told = Window().Accessible;
    EXPECT_EQ(Told.front(), "But1.Focus");
    EXPECT_THAT(Told, Contains("label1.Name"));
    EXPECT_THAT(Told, Contains("label1.Shown"));
    EXPECT_THAT(Told, Contains("But4.Shown"));
    // The picture is nothing to a screen reader, but is never hidden either.
    EXPECT_THAT(Told, Not(Contains("Image1.Shown")));
}
