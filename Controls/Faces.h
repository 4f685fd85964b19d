#pragma once

// What a face (the toolkit beneath the controls) implements, and nothing
// more: the window with its windowed controls, message boxes and the
// application's message loop. The controls call these; a face calls back
// only the controls' public entry points (TForm's Paint, mouse, key and focus
// methods, the windowed controls' event methods). A face translates input;
// what it means is decided by the controls. One face is linked into a
// program; Faces() returns it.

#include "Controls/ControlTypes.h"
#include "Controls/TCanvas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;
class TGraphicControl;
class TProgressBar;
class TDirectoryListBox;
class TDriveComboBox;
class TEdit;
class TOemTextView;

// The part every windowed control has.
class TWinControlFace {
public:
    virtual ~TWinControlFace() = default;
    virtual void SetBounds(const TRect& Bounds) = 0;
    virtual void SetVisible(bool Visible) = 0;
    virtual void SetFont(const TFont& Font) = 0;
};

class TProgressBarFace : public TWinControlFace {
public:
    // Min <= Position <= Max, all within the signed 32-bit range.
    virtual void SetRange(int Min, int Max) = 0;
    virtual void SetPosition(int Position) = 0;
};

// Shows the rows its control holds, asking the control for the texts and
// pictures of the rows it draws (RowCount, RowText, RowPicture, RowIndent).
// Calls the control's Shown when it becomes visible and OpenHighlighted on a
// double-click with the left button (Enter reaches the control through the
// form's KeyDown).
class TFolderListFace : public TWinControlFace {
public:
    virtual void RowsChanged() = 0;
    // The highlighted row, or -1.
    virtual int HighlightedRow() const = 0;
    // Highlights the row and scrolls it into view; -1 highlights none.
    virtual void SetHighlightedRow(int Row) = 0;
    virtual void SetItemHeight(int Height) = 0;
};

struct TDriveRow {
    std::string Text; // UTF-8, shown as it stands ("&" is no accelerator)
    TPicture Picture;
};

// Calls its control's Shown when it becomes visible and Activated(Row) when
// the user picks a row.
class TDriveSelectorFace : public TWinControlFace {
public:
    virtual void SetRows(const std::vector<TDriveRow>& Rows) = 0;
    // The chosen row, or -1 for none (an empty field).
    virtual int Selected() const = 0;
    virtual void SetSelected(int Row) = 0;
};

class TEditFace : public TWinControlFace {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& Text) = 0;
};

// Shows lines of 8-bit text in code page 437 glyphs.
class TTextViewFace : public TWinControlFace {
public:
    virtual void Clear() = 0;
    virtual void AddLines(const std::vector<std::string>& Lines) = 0;
};

// The window of a form. Calls the form's Paint, MouseMove, MouseDown,
// MouseUp and CloseRequest; mouse input over a windowed control goes to that
// control, not to the form. Calls KeyDown for each key of TKey pressed while
// the window or one of its windowed controls has the keyboard, before the
// control sees it, and passes the key on when KeyDown returns false; moves
// the keyboard between controls only when asked (SetFocus); calls FocusIn and
// FocusOut when the window itself (not a windowed control) gains or loses
// the keyboard.
class TFormFace {
public:
    virtual ~TFormFace() = default;
    virtual void SetCaption(const std::string& Caption) = 0;
    // The fixed size of the client area and the window's place on the screen.
    virtual void SetClientBounds(const TRect& Bounds) = 0;
    virtual void SetVisible(bool Visible) = 0;
    // Asks for the rectangle to be painted again, soon.
    virtual void Invalidate(const TRect& Area) = 0;
    // While on, repaints come at a steady rate instead of on every change;
    // turning it off paints what waits.
    virtual void SetPacedPaint(bool On) = 0;
    // Measures text when no painting goes on.
    virtual TCanvas& MeasureCanvas() = 0;
    // The windowed control that has the keyboard, or had it when the window
    // was last active; nullptr when the window itself has it.
    virtual TWinControlFace* Focused() const = 0;
    // Gives the keyboard to a windowed control, or to the window itself.
    virtual void SetFocus(TWinControlFace* Control) = 0;
    // The window's progress on its taskbar button, where the system shows
    // one: Done of Total in the state (Total 0: a share not known); None
    // takes it away.
    virtual void SetTaskbarProgress(TTaskbarState State, std::uint64_t Done,
                                    std::uint64_t Total) = 0;
    // Tells the screen reader about a graphic control's change.
    virtual void AccessibleChanged(const TGraphicControl& Control, TAccessibleChange Change) = 0;

    virtual std::unique_ptr<TProgressBarFace> CreateProgressBar(TProgressBar& Control) = 0;
    virtual std::unique_ptr<TFolderListFace> CreateFolderList(TDirectoryListBox& Control) = 0;
    virtual std::unique_ptr<TDriveSelectorFace> CreateDriveSelector(TDriveComboBox& Control) = 0;
    virtual std::unique_ptr<TEditFace> CreateEdit(TEdit& Control) = 0;
    virtual std::unique_ptr<TTextViewFace> CreateTextView(TOemTextView& Control) = 0;
};

enum class TMessageKind { Information, Warning, Error };

// What a message box or the error report shows.
struct TMessageBoxRequest {
    std::string Text; // UTF-8
    std::string Caption;
    TMessageKind Kind;
    bool ErrorReport;
    // The box offers Cancel beside OK; a hook answers Cancel by setting Cancelled.
    bool CanCancel = false;
    bool Cancelled = false;
};

class TMessageBoxFace {
public:
    virtual ~TMessageBoxFace() = default;
    // Shows a modal box, centred on the screen, with OK (the default) and,
    // when asked, Cancel; Escape and closing the box answer Cancel, or OK
    // when there is no Cancel. True when OK ended it.
    virtual bool Show(const TMessageBoxRequest& Request) = 0;
    // Closes every box now shown as if cancelled.
    virtual void CloseAll() = 0;
};

class TApplicationFace {
public:
    virtual ~TApplicationFace() = default;
    // Serves the messages waiting now, and returns.
    virtual void ProcessMessages() = 0;
    // The same but for the user's mouse and keys, which wait for the next
    // ProcessMessages: the window paints and takes a close request.
    virtual void ProcessMessagesButInput() = 0;
    // Serves messages until QuitLoop; a loop of its own, so ending it ends no
    // loop a handler runs inside it.
    virtual void Run() = 0;
    virtual void QuitLoop() = 0;
    // Queues Action to run when the loop takes it, after what waits now.
    virtual void Post(std::function<void()> Action) = 0;
    // Ends any mouse grab the toolkit holds.
    virtual void ReleaseMouse() = 0;
};

class TFaceSet {
public:
    virtual ~TFaceSet() = default;
    virtual std::unique_ptr<TFormFace> CreateForm(TForm& Form) = 0;
    virtual TMessageBoxFace& MessageBoxes() = 0;
    virtual TApplicationFace& Application() = 0;
};

// The face linked into this program.
TFaceSet& Faces();
