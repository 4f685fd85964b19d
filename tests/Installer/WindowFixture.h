#pragma once

// A shown TForm1 on the fake face in a fresh temporary folder made current,
// with every message box recorded instead of shown. The mouse goes in where
// a face hands it to the form, so the form routes it as for a user.

#include "Controls/TApplication.h"
#include "Controls/TDirectoryListBox.h"
#include "Controls/TDriveComboBox.h"
#include "Controls/TEdit.h"
#include "Controls/TImage.h"
#include "Controls/TMessageBox.h"
#include "Controls/TOemTextView.h"
#include "Controls/TProgressBar.h"
#include "Controls/TTextCaption.h"
#include "Installer/TForm1.h"
#include "Platform/Directory.h"
#include "tests/FakeFace/FakeFace.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct TPoint {
    int X = 0, Y = 0;
};

class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        PreviousDir = GetCurrentDir();
        SetCurrentDir(Folder.Path());
        SetMessageBoxHook([this](const TMessageBoxRequest& Request) { Boxes.push_back(Request); });
    }
    void TearDown() override {
        Form.reset();
        SetMessageBoxHook({});
        Application().ClearTermination();
        SetCurrentDir(PreviousDir);
    }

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

    // The eight command captions in highlight order.
    std::vector<TTextCaption*> Commands() const {
        return {Form->But1, Form->But2, Form->But3, Form->But4,
                Form->but5, Form->but6, Form->But7, Form->But8};
    }

    TTempDir Folder;
    std::string PreviousDir;
    std::vector<TMessageBoxRequest> Boxes;
    std::unique_ptr<TForm1> Form;
};
