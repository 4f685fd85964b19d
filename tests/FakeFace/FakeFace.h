#pragma once

// A face that draws nothing and records everything: what the controls asked
// of their window, their windowed controls, the message boxes and the
// message loop. Tests of the window's rules run on it without any toolkit;
// they play the user through the same entry points a real face calls.

#include "Controls/Faces.h"
#include "Controls/TForm.h"
#include "tests/Faces/FakeMessageBoxes.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// One drawing call of a paint, in order.
struct TFakeDraw {
    enum class TKind { Picture, Text, FocusRect } Kind;
    TRect Box; // the picture's top-left corner, or the text's box
    TPicture Picture;
    std::string Text;
    TFont Font;
    TTextAlign Align;
};

// Text measures of the fake: every character of a caption 7 pixels wide
// (10 for the title), lines 13 pixels high (19 for the title), scaled with
// the font's size against the designed 8 points.
class TFakeCanvas : public TCanvas {
public:
    void Draw(int X, int Y, TPicture Picture) override;
    void TextRect(const TRect& Box, const std::string& Text, const TFont& Font,
                  TTextAlign Align) override;
    int TextWidth(const std::string& Text, const TFont& Font) override;
    int TextHeight(const TFont& Font) override;
    void FocusRect(const TRect& Box) override;

    std::vector<TFakeDraw> Draws;
};

class TFakeForm;

// What every fake windowed control records.
class TFakeWindowed {
public:
    virtual ~TFakeWindowed();
    // Whether the control can be seen: shown in a shown window.
    bool Showing() const;

    TFakeForm* Window = nullptr;
    TRect Bounds;
    bool Visible = false;
    TFont Font;
    // The control's event for becoming visible, where it has one.
    std::function<void()> OnShowing;

protected:
    void SetVisibleFake(bool Value);
};

template <typename TFace> class TFakeWinControl : public TFace, public TFakeWindowed {
public:
    void SetBounds(const TRect& Value) override { Bounds = Value; }
    void SetVisible(bool Value) override { SetVisibleFake(Value); }
    void SetFont(const TFont& Value) override { Font = Value; }
};

class TFakeProgressBar : public TFakeWinControl<TProgressBarFace> {
public:
    void SetRange(int NewMin, int NewMax) override {
        Min = NewMin;
        Max = NewMax;
    }
    void SetPosition(int Value) override {
        Position = Value;
        ++PositionWrites;
    }
    int Min = 0, Max = 0, Position = 0, PositionWrites = 0;
};

class TFakeFolderList : public TFakeWinControl<TFolderListFace> {
public:
    explicit TFakeFolderList(TDirectoryListBox& Control);
    void RowsChanged() override { ++Rebuilds; }
    int HighlightedRow() const override { return Highlighted; }
    void SetHighlightedRow(int Row) override { Highlighted = Row; }
    void SetItemHeight(int Height) override { ItemHeight = Height; }

    // The user opens a row (a double-click or Enter on it).
    void OpenRow(int Row);

    TDirectoryListBox& Control;
    int Highlighted = -1;
    int ItemHeight = 0;
    int Rebuilds = 0;
};

class TFakeDriveSelector : public TFakeWinControl<TDriveSelectorFace> {
public:
    explicit TFakeDriveSelector(TDriveComboBox& Control);
    void SetRows(const std::vector<TDriveRow>& Value) override { Rows = Value; }
    int Selected() const override { return Chosen; }
    void SetSelected(int Row) override { Chosen = Row; }

    // The user picks a row.
    void Pick(int Row);

    TDriveComboBox& Control;
    std::vector<TDriveRow> Rows;
    int Chosen = -1;
};

class TFakeEdit : public TFakeWinControl<TEditFace> {
public:
    std::string Text() const override { return Value; }
    void SetText(const std::string& Text) override { Value = Text; }
    std::string Value;
};

class TFakeTextView : public TFakeWinControl<TTextViewFace> {
public:
    void Clear() override { Lines.clear(); }
    void AddLines(const std::vector<std::string>& More) override {
        Lines.insert(Lines.end(), More.begin(), More.end());
    }
    std::vector<std::string> Lines;
};

class TFakeForm : public TFormFace {
public:
    explicit TFakeForm(TForm& Form) : Form(Form) {}
    ~TFakeForm() override;

    void SetCaption(const std::string& Value) override { Caption = Value; }
    void SetClientBounds(const TRect& Bounds) override { ClientBounds = Bounds; }
    void SetVisible(bool Value) override;
    void Invalidate(const TRect& Area) override { Invalidated.push_back(Area); }
    void SetPacedPaint(bool On) override { PacedPaint.push_back(On); }
    TCanvas& MeasureCanvas() override { return Measure; }
    TWinControlFace* Focused() const override { return FocusedChild; }
    void SetFocus(TWinControlFace* Control) override { FocusedChild = Control; }
    void AccessibleChanged(const TGraphicControl& Control, TAccessibleChange Change) override;
    void SetTaskbarProgress(TTaskbarState State, std::uint64_t Done, std::uint64_t Total) override;

    std::unique_ptr<TProgressBarFace> CreateProgressBar(TProgressBar& Control) override;
    std::unique_ptr<TFolderListFace> CreateFolderList(TDirectoryListBox& Control) override;
    std::unique_ptr<TDriveSelectorFace> CreateDriveSelector(TDriveComboBox& Control) override;
    std::unique_ptr<TEditFace> CreateEdit(TEdit& Control) override;
    std::unique_ptr<TTextViewFace> CreateTextView(TOemTextView& Control) override;

    // Paints the whole window now; the drawing calls in order.
    std::vector<TFakeDraw> Paint();

    TForm& Form;
    std::string Caption;
    TRect ClientBounds;
    bool Visible = false;
    std::vector<TRect> Invalidated;
    std::vector<bool> PacedPaint;
    // The windowed control with the keyboard; nullptr for the window.
    TWinControlFace* FocusedChild = nullptr;
    // What screen readers were told, as "control.Focus", ".Name", ".Shown".
    std::vector<std::string> Accessible;
    // The taskbar button's progress as "Normal 3/10", "Paused 3/10", "None".
    std::vector<std::string> Taskbar;
    TFakeCanvas Measure;
    // The windowed controls in creation order.
    std::vector<TFakeWindowed*> Children;

private:
    template <typename TFake, typename... TArgs> std::unique_ptr<TFake> Adopt(TArgs&... Args);
};

// The fake face of a form, and of a windowed control.
TFakeForm& FakeFormOf(const TForm& Form);
template <typename TFake, typename TControl> TFake& FakeOf(const TControl& Control) {
    return dynamic_cast<TFake&>(Control.Face());
}

class TFakeApplication : public TApplicationFace {
public:
    // Runs what is queued now and what that queues, in order.
    void ProcessMessages() override;
    // The fake's input comes as calls, never queued: the same, counted apart.
    void ProcessMessagesButInput() override {
        ++InputlessCalls;
        ProcessMessages();
    }
    // Runs queued actions until QuitLoop. A real loop would then wait for
    // input; the fake returns instead and sets Stalled, so a test fails
    // rather than hangs.
    void Run() override;
    void QuitLoop() override { FQuit = true; }
    void Post(std::function<void()> Action) override { Queue.push_back(std::move(Action)); }
    void ReleaseMouse() override { ++MouseReleases; }

    std::deque<std::function<void()>> Queue;
    bool Stalled = false;
    int MouseReleases = 0;
    int ProcessCalls = 0;
    int InputlessCalls = 0;

private:
    bool FQuit = false;
};

// The fake face's boxes and application, and a fresh start for the next test.
TFakeMessageBoxes& FakeBoxes();
TFakeApplication& FakeApplication();
void ResetFakeFace();
