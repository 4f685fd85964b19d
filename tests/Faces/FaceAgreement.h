/*
 * Holds a table of user-action cases and plays any case against a TForm1 through whatever face
 * implements TFaceDriver. PlayAgreementCase builds a TEventLog on the form, turns each TUserAction
 * into a window point or a key, and calls the driver. It then compares the log, the page, the lit
 * caption, the focused control and the caller's recorded boxes with the case. The log wraps the
 * handlers present when it is built, so the form's own handlers must already be set by then.
 */
#pragma once

// Cases on which every face must agree with the rules: the same user input,
// handed to the form by the face, must raise the same control events in the
// same order and leave the same page, the same lit caption, the same control
// with the keyboard and the same message boxes. The fake face runs the table
// headless; the Qt face runs it with real mouse and key events on its window,
// the Win32 face with real window messages under Wine.

#include "Controls/TImage.h"
#include "Controls/TMessageBox.h"
#include "Controls/TTextCaption.h"
#include "Installer/TForm1.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// What a face does when the user acts; points are in window coordinates.
class TFaceDriver {
public:
    virtual ~TFaceDriver() = default;
    virtual void Move(int X, int Y) = 0;
    virtual void Press(int X, int Y, TMouseButton Button) = 0;
    virtual void Release(int X, int Y, TMouseButton Button) = 0;
    // Both clicks of a double click.
    virtual void DoubleClick(int X, int Y) = 0;
    // A key press and release, then what the message loop has waiting.
    virtual void Key(TKey Key, TShiftState Shift) = 0;
};

// One step of a case. Key kinds still look up Control, which must exist on the form, but they use
// no point.
struct TUserAction {
    enum class TKind {
        Move,
        Press,
        Release,
        // The right-button kinds call Press and Release with mbRight; BackTab is Tab with ssShift.
        RightPress,
        RightRelease,
        DoubleClick,
        Tab,
        BackTab,
        Enter,
        Space,
        Escape
    } Kind;
    const char* Control = "Image1"; // a point a few pixels inside it (mouse only)
    // Offset from the control's Left and Top: a control at Left 10, Top 20 is acted on at (13, 24)
    // by default.
    int DX = 3, DY = 4;
};

struct TAgreementCase {
    const char* Name;
    // Braced as {Kind, Control, DX, DY}; {K::Move, "Image1", 200, 20} points 200 right and 20 down
    // from the picture's corner.
    std::vector<TUserAction> Actions;
    // The captions' events as "control.Event", space-separated.
    const char* Events;
    // Checked through Form.PageMismatch, which must return "" for the case to pass.
    TPage Page;
    const char* Lit; // the lit command caption, or "" for none
    // Texts of the boxes in the order they were shown; compared as a whole vector, so the count
    // matters too.
    std::vector<std::string> BoxTexts;
    // Cases that leave it out expect no control to have the keyboard.
    const char* Focused = ""; // the control with the keyboard, or "" for none
};

// gtest calls this overload to print a case, so failure messages show its name instead of raw
// bytes.
inline void PrintTo(const TAgreementCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// A function-local static built once on first call; every caller shares the same table.
inline const std::vector<TAgreementCase>& AgreementCases() {
    using K = TUserAction::TKind;
    // Fields in order: Name, Actions, Events, Page, Lit, BoxTexts, Focused.
    static const std::vector<TAgreementCase> Cases = {
        {"a move lights the caption under the pointer",
         {{K::Move, "But2"}},
         "But2.MouseMove",
         TPage::Main,
         "But2",
         {}},
        {"a move over the picture puts the light out",
         {{K::Move, "But2"}, {K::Move, "Image1", 200, 20}},
         "But2.MouseMove Image1.MouseMove",
         TPage::Main,
         "",
         {}},
        {"a click runs the command after press and release",
         {{K::Move, "But4"}, {K::Press, "But4"}, {K::Release, "But4"}},
         "But4.MouseMove But4.MouseDown But4.MouseUp But4.Click",
         TPage::Destination,
         "But4",
         {}},
        {"a pressed caption keeps the mouse; released elsewhere it does not run",
         {{K::Move, "But4"}, {K::Press, "But4"}, {K::Move, "But2"}, {K::Release, "But2"}},
         "But4.MouseMove But4.MouseDown But4.MouseMove But4.MouseUp",
         TPage::Main,
         "But4",
         {}},
        {"the right button runs nothing",
         {{K::Move, "But4"}, {K::RightPress, "But4"}, {K::RightRelease, "But4"}},
         "But4.MouseMove But4.MouseDown But4.MouseUp",
         TPage::Main,
         "But4",
         {}},
        {"a double click runs the command once",
         {{K::Move, "But3"}, {K::DoubleClick, "But3"}},
         "But3.MouseMove But3.MouseDown But3.MouseUp But3.Click Image1.MouseDown Image1.MouseUp",
         TPage::Viewer,
         "But3",
         {}},
        {"a double click on a caption that stays runs its command once",
         {{K::Move, "But4"},
          {K::Press, "But4"},
          {K::Release, "But4"},
          {K::Move, "But7"},
          {K::DoubleClick, "But7"}},
         "But4.MouseMove But4.MouseDown But4.MouseUp But4.Click But7.MouseMove But7.MouseDown "
         "But7.MouseUp But7.Click But7.MouseDown But7.MouseUp",
         TPage::Destination,
         "But7",
         {}},
        {"a hidden caption takes no mouse: the picture beneath does",
         {{K::Move, "but5"}, {K::Press, "but5"}, {K::Release, "but5"}},
         "Image1.MouseMove Image1.MouseDown Image1.MouseUp",
         TPage::Main,
         "",
         {}},
        {"an installation shows the comment box and ends on the main page",
         {{K::Move, "But1"}, {K::Press, "But1"}, {K::Release, "But1"}},
         "But1.MouseMove But1.MouseDown But1.MouseUp But1.Click",
         TPage::Main,
         "But1",
         {"Comment present"}},
        {"Tab from nowhere gives the first command the keyboard and lights it",
         {{K::Tab}},
         "But1.Enter",
         TPage::Main,
         "But1",
         {},
         "But1"},
        {"Shift+Tab from nowhere goes to the last command, and Tab wraps",
         {{K::BackTab}, {K::Tab}},
         "But4.Enter But1.Enter",
         TPage::Main,
         "But1",
         {},
         "But1"},
        {"Enter runs the focused command; the new page's first stop takes the keyboard",
         {{K::Tab}, {K::Tab}, {K::Tab}, {K::Tab}, {K::Enter}},
         "But1.Enter But2.Enter But3.Enter But4.Enter But4.Click but5.Enter",
         TPage::Destination,
         "but5",
         {},
         "but5"},
        {"Tab goes through the captions and the windowed controls in design order",
         {{K::BackTab}, {K::Enter}, {K::Tab}, {K::Tab}, {K::Tab}, {K::Tab}},
         "But4.Enter But4.Click but5.Enter But7.Enter",
         TPage::Destination,
         "But7",
         {},
         "Edit1"},
        {"Space runs it too; Escape leaves the viewer, back to the command that opened it",
         {{K::Tab}, {K::Tab}, {K::Space}, {K::Escape}},
         "But1.Enter But2.Enter But2.Click But8.Enter But8.Click But2.Enter",
         TPage::Main,
         "But2",
         {},
         "But2"},
        {"Enter and Space with nothing focused, and Escape on the main page, do nothing",
         {{K::Enter}, {K::Space}, {K::Escape}},
         "",
         TPage::Main,
         "",
         {}},
        {"a keyboard installation: Stop takes the keyboard during the run, Install after it",
         {{K::Tab}, {K::Enter}},
         "But1.Enter But1.Click but6.Enter But1.Enter",
         TPage::Main,
         "But1",
         {"Comment present"},
         "But1"},
    };
    return Cases;
}

// Records the command captions' and the picture's events, each still passed
// on to the form's own handler.
class TEventLog {
public:
    // Watches the eight command captions and the picture.
    explicit TEventLog(TForm1& Form) {
        for (TTextCaption* Caption : {Form.But1, Form.But2, Form.But3, Form.But4, Form.but5,
                                      Form.but6, Form.But7, Form.But8})
            Watch(*Caption);
        Watch(*Form.Image1);
    }
    const std::string& Text() const { return FText; }

private:
    // The separator goes only between entries, so a single event logs as "But2.MouseMove" with no
    // leading space.
    void Add(const TControl& Control, const char* Event) {
        FText += (FText.empty() ? "" : " ") + Control.Name() + "." + Event;
    }
    // Enter and Click are wrapped only when a handler exists, so a control without one logs
    // neither. The mouse events are always wrapped and pass on only when there was an old handler.
    // The init-capture copies Name because structured bindings cannot be captured directly before
    // C++20.
    void Watch(TGraphicControl& Control) {
        for (auto [Event, Name] :
             {std::pair{&Control.OnEnter, "Enter"}, std::pair{&Control.OnClick, "Click"}})
            if (TNotifyEvent Old = *Event)
                *Event = [this, &Control, Old, Name = Name](TObject* Sender) {
                    // Logging comes before the old handler runs, so events raised inside it come
                    // later in the log, as in "But4.Click but5.Enter".
                    Add(Control, Name);
                    Old(Sender);
                };
        // The old handler is copied before the replacement, so the new lambda calls it rather than
        // itself.
        TMouseMoveEvent OldMove = Control.OnMouseMove;
        Control.OnMouseMove = [this, &Control, OldMove](TObject* Sender, TShiftState Shift, int X,
                                                        int Y) {
            Add(Control, "MouseMove");
            if (OldMove)
                OldMove(Sender, Shift, X, Y);
        };
        for (auto [Event, Name] : {std::pair{&Control.OnMouseDown, "MouseDown"},
                                   std::pair{&Control.OnMouseUp, "MouseUp"}}) {
            // Copied before *Event is overwritten, for the same reason as OldMove.
            TMouseEvent Old = *Event;
            *Event = [this, &Control, Old, Name = Name](TObject* Sender, TMouseButton Button,
                                                        TShiftState Shift, int X, int Y) {
                Add(Control, Name);
                if (Old)
                    Old(Sender, Button, Shift, X, Y);
            };
        }
    }

    std::string FText;
};

// The lit command caption's name, or "".
inline std::string LitCaption(const TForm1& Form) {
    // Relies on the lit caption's font being clWhite. If several were lit, the first in this order
    // would be returned.
    for (const TTextCaption* Caption :
         {Form.But1, Form.But2, Form.But3, Form.But4, Form.but5, Form.but6, Form.But7, Form.But8})
        if (Caption->Font().Color == clWhite)
            return Caption->Name();
    return "";
}

// Plays the case's actions through the face and checks what they left.
inline void PlayAgreementCase(TForm1& Form, TFaceDriver& Face, const TAgreementCase& Case,
                              const std::vector<TMessageBoxRequest>& Boxes) {
    // Each failure below is reported with the case's name.
    SCOPED_TRACE(Case.Name);
    // Built here, so the log holds only this case's events.
    TEventLog Log(Form);
    for (const TUserAction& Action : Case.Actions) {
        // On a null control, ASSERT_NE returns from the function, and none of the checks at the
        // end run.
        const TControl* Control = Form.FindControl(Action.Control);
        ASSERT_NE(Control, nullptr) << Action.Control;
        // Window coordinates come from the control's Left and Top plus the offset; key actions
        // compute them too but never use them.
        const int X = Control->Left() + Action.DX, Y = Control->Top() + Action.DY;
        using K = TUserAction::TKind;
        switch (Action.Kind) {
        case K::Move:
            Face.Move(X, Y);
            break;
        case K::Press:
            Face.Press(X, Y, TMouseButton::mbLeft);
            break;
        case K::Release:
            Face.Release(X, Y, TMouseButton::mbLeft);
            break;
        case K::RightPress:
            Face.Press(X, Y, TMouseButton::mbRight);
            break;
        case K::RightRelease:
            Face.Release(X, Y, TMouseButton::mbRight);
            break;
        case K::DoubleClick:
            Face.DoubleClick(X, Y);
            break;
        case K::Tab:
            // Plain keys pass a shift state of 0.
            Face.Key(TKey::Tab, 0);
            break;
        case K::BackTab:
            Face.Key(TKey::Tab, ssShift);
            break;
        case K::Enter:
            Face.Key(TKey::Enter, 0);
            break;
        case K::Space:
            Face.Key(TKey::Space, 0);
            break;
        case K::Escape:
            Face.Key(TKey::Escape, 0);
            break;
        }
    }
    EXPECT_EQ(Log.Text(), Case.Events);
    // An empty string means the form shows the expected page.
    EXPECT_EQ(Form.PageMismatch(Case.Page), "");
    EXPECT_EQ(LitCaption(Form), Case.Lit);
    const TControl* Focused = Form.FocusedControl();
    // A null focus compares as "", which matches the field's default.
    EXPECT_EQ(Focused ? Focused->Name() : "", Case.Focused);
    std::vector<std::string> Texts;
    // Only the texts are compared; the kind and the other request fields are ignored.
    for (const TMessageBoxRequest& Box : Boxes)
        Texts.push_back(Box.Text);
    EXPECT_EQ(Texts, Case.BoxTexts);
}
