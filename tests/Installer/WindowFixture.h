#pragma once

// A shown TForm1 on the fake face in a fresh temporary folder made current,
// with every message box recorded instead of shown (WindowFolderFixture).
// The mouse goes in where a face hands it to the form, so the form routes it
// as for a user.

#include "tests/Faces/WindowFolderFixture.h"
#include "tests/FakeFace/FakeFace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct TPoint {
    int X = 0, Y = 0;
};

class WindowFixture : public WindowFolderFixture {
protected:
    // Creates the window (FormCreate runs in the folder) and shows it.
    void Open() {
        Form = std::make_unique<TForm1>();
        Form->Show();
    }

    // Runs the application's main loop; false when it would have waited for
    // input that never comes (so a fault fails, not hangs).
    bool RunMainLoop() {
        Application().Run();
        return !FakeApplication().Stalled;
    }

    TFakeForm& Window() const { return FakeFormOf(*Form); }
    // A point a few pixels inside a control, in window coordinates.
    static TPoint On(const TControl* Control) { return {Control->Left() + 3, Control->Top() + 4}; }
    void MoveTo(TPoint Point) { Form->MouseMove(0, Point.X, Point.Y); }
    void PressAt(TPoint Point, TMouseButton Button = TMouseButton::mbLeft, TShiftState Shift = 0) {
        Form->MouseDown(Button, Shift, Point.X, Point.Y);
    }
    void ReleaseAt(TPoint Point, TMouseButton Button = TMouseButton::mbLeft) {
        Form->MouseUp(Button, 0, Point.X, Point.Y);
    }
    void ClickAt(TPoint Point) {
        PressAt(Point);
        ReleaseAt(Point);
    }
};
