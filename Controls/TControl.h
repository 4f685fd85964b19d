#pragma once

#include "Controls/ControlTypes.h"

#include <string>

class TCanvas;
class TForm;
class TWinControlFace;

// A control of a form: a name, a place in the form's client area and a shown
// state. A form owns its controls and keeps them in creation order, which is
// also their order from bottom to top.
class TControl : public TObject {
public:
    TControl(TForm& Owner, std::string Name);
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TForm& Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }

    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width(); }
    int Height() const { return FBounds.Height(); }
    const TRect& BoundsRect() const { return FBounds; }
    void SetBounds(int Left, int Top, int Width, int Height);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value);

    // Whether the keyboard stops at the control when it is shown.
    virtual bool TakesFocus() const { return false; }

protected:
    // Called after the bounds, the shown state or the font changed.
    virtual void BoundsChanged(const TRect& Old) = 0;
    virtual void VisibleChanged() = 0;
    virtual void FontChanged() = 0;
    // For controls that size themselves.
    void SetBoundsQuietly(const TRect& Bounds) { FBounds = Bounds; }

private:
    TForm& FOwner;
    std::string FName;
    TRect FBounds;
    bool FVisible = true;
    TFont FFont;
};

// A control without a window of its own: the form paints it on its canvas
// and hands it the mouse input that falls in its place.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;

    virtual void Paint(TCanvas& Canvas) = 0;
    // Asks the form to paint the control's place again.
    void Invalidate();
    // Where the control paints: its place, and more where it draws around it.
    virtual TRect PaintRect() const { return BoundsRect(); }

    // Mouse input routed here by the form; X and Y are the control's own.
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click();
    // Whether the form routes the mouse to this control when it lies under
    // the pointer above the others.
    virtual bool TakesMouse() const { return false; }

    // What a screen reader is told the control is, and its name.
    virtual TAccessibleRole AccessibleRole() const { return TAccessibleRole::None; }
    virtual std::string AccessibleName() const { return {}; }

    // Raised when the control takes the keyboard.
    TNotifyEvent OnEnter;
    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

protected:
    void BoundsChanged(const TRect& Old) override;
    void VisibleChanged() override;
    void FontChanged() override;
};

// A control with a window of its own, drawn by its face.
class TWinControl : public TControl {
public:
    using TControl::TControl;

    virtual TWinControlFace& Face() const = 0;
    // Whether the keyboard stops at the control; -1 for no, otherwise its
    // designed tab order (the form's tab order is its creation order).
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int Value) { FTabOrder = Value; }
    bool TakesFocus() const override { return FTabOrder >= 0; }
    // A key of the form's rules pressed while the control has the keyboard and
    // the form gave it no meaning; true when the control used it.
    virtual bool KeyPressed(TKey) { return false; }

protected:
    // Gives a new face the control's present state.
    void InitFace();
    void BoundsChanged(const TRect& Old) override;
    void VisibleChanged() override;
    void FontChanged() override;

private:
    int FTabOrder = -1;
};
