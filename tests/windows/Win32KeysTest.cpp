// Keys on the Win32 face where it does what Windows users expect of a
// dialog, beyond the cases every face agrees on.
#include "Win32WindowFixture.h"

namespace {

class Win32Keys : public Win32WindowFixture {};

} // namespace

// Tab into the name field selects its text, as a dialog's edit does, so the
// name typed next replaces the hint instead of joining it.
TEST_F(Win32Keys, TypingAfterTabIntoTheNameFieldReplacesItsText) {
    Open();
    if (HasFatalFailure())
        return;
    TWin32Driver Keys(Window);
    Keys.Key(TKey::Tab, ssShift);
    Keys.Key(TKey::Enter, 0);
    for (int Stop = 0; Stop < 4; ++Stop)
        Keys.Key(TKey::Tab, 0);
    ASSERT_EQ(Form->FocusedControl(), Form->Edit1);
    EXPECT_EQ(Form->Edit1->Text(), "Enter new dirname here...");
    Keys.Type("games");
    EXPECT_EQ(Form->Edit1->Text(), "games");
}
