#pragma once

#include "Controls/Faces.h"
#include "Controls/TControl.h"

#include <memory>
#include <string>
#include <vector>

// A window with its controls. The form paints its graphic controls from
// bottom to top and routes the mouse to them: to the topmost shown one that
// takes the mouse and whose place holds the pointer, else to the first
// control (the picture beneath them all). A press captures the control it
// goes to: moves and the release go there until the release. A left press
// (not the second of a double-click) and a left release inside the same
// control click it, after its release handler. An error report ends the
// capture: the release that follows runs no command.
//
// The keyboard moves through the shown controls that take focus, graphic and
// windowed alike, in creation order: Tab forward, Shift+Tab back, both
// wrapping; from nowhere, Tab goes to the first and Shift+Tab to the last.
// Enter and Space click the focused graphic control; Enter on a windowed one
// is the control's (KeyPressed); Escape clicks the shown caption that
// cancels. A graphic control taking the keyboard raises its OnEnter. Nothing
// has the keyboard at start. When the focused control is hidden, the keyboard
// goes, once the page change is over, to the last control that lost it this
// way and shows again, else to the first stop; before any key was used it
// goes to the window itself, so mouse users see the window as designed.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TFormFace& Face() const { return *FFace; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    // The client area's fixed place and size on the screen.
    void SetClientBounds(int Left, int Top, int Width, int Height);
    const TRect& ClientBounds() const { return FClientBounds; }
    bool Visible() const { return FVisible; }
    void Show();
    void Hide();

    // Takes ownership; the control is the topmost so far.
    template <typename TKind, typename... TArgs> TKind* AddControl(TArgs&&... Args) {
        auto Control = std::make_unique<TKind>(*this, std::forward<TArgs>(Args)...);
        TKind* Result = Control.get();
        FControls.push_back(std::move(Control));
        return Result;
    }
    // The control with that name, or nullptr.
    TControl* FindControl(const std::string& Name) const;
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return FControls; }
    // The graphic control the mouse at X, Y goes to without a capture.
    TGraphicControl* ControlAt(int X, int Y) const;
    // The control holding the mouse since a press, or nullptr.
    TGraphicControl* Captured() const;

    // Entry points of the face. An exception from a handler becomes the
    // error report here and goes no further.
    void Paint(TCanvas& Canvas);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The window's close box, the window manager or Alt+F4.
    void CloseRequest();
    // A key pressed while the window has the keyboard; true when it was used.
    bool KeyDown(TKey Key, TShiftState Shift);
    // The window itself gained or lost the keyboard.
    void FocusIn();
    void FocusOut();

    // The control that has the keyboard, or nullptr.
    TControl* FocusedControl() const;
    // Gives the keyboard to a shown control that takes it.
    void FocusControl(TControl& Control);
    // The controls the keyboard now stops at, in order.
    std::vector<TControl*> TabStops() const;
    // Whether the focused graphic control draws its focus rectangle: once a
    // key was used and while the window itself has the keyboard.
    bool ShowsFocusRect(const TGraphicControl& Control) const;
    // A press from outside the message loop (a screen reader's): the click
    // runs when the loop takes it, if the control still shows then.
    void QueueClick(TGraphicControl& Control);

    // Called by a control that was hidden: it loses the capture and the
    // keyboard.
    void ControlHidden(TControl& Control);

protected:
    // What a close request does: asks the application to end. The window
    // stays; the program ends when the message loop takes the request.
    virtual void Close();

private:
    std::unique_ptr<TFormFace> FFace;
    std::vector<std::unique_ptr<TControl>> FControls;
    std::string FCaption;
    TRect FClientBounds;
    bool FVisible = false;
    TGraphicControl* FCaptured = nullptr;
    // The control a left press went to; a release there clicks it.
    TGraphicControl* FPressed = nullptr;
    // The application's count of error reports at the press.
    unsigned FPressReports = 0;
    void ForgetCaptureAfterErrorReport();

    // Whether the form is alive, for actions queued on it.
    static bool Exists(const TForm* Form);

    // Keyboard (members of Controls/TFormKeyboard.cpp)
    void MoveFocus(bool Forward);
    void RestoreFocus();
    // The graphic control with the keyboard while the window itself has it.
    TGraphicControl* FFocusedGraphic = nullptr;
    bool FHasFocus = false;
    bool FKeysUsed = false;
    bool FRestorePending = false;
    // Controls that lost the keyboard by being hidden, the last one last.
    std::vector<TControl*> FHiddenFocus;
};
