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
// control click it, after its release handler.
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
    TGraphicControl* Captured() const { return FCaptured; }

    // Entry points of the face. An exception from a handler becomes the
    // error report here and goes no further.
    void Paint(TCanvas& Canvas);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The window's close box, the window manager or Alt+F4.
    void CloseRequest();

    // Called by a graphic control that was hidden: it loses the capture.
    void ControlHidden(TGraphicControl& Control);
    // Ends every form's capture: the release that follows runs no command.
    static void ReleaseCapture();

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
};
