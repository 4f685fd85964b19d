/*
 * The setters store a new bounds, shown state or font and call the matching Changed hook only when
 * the value differs, so repeated equal calls do nothing. Graphic controls answer by asking the
 * form's face to repaint their place. Windowed controls answer by passing the state on to their
 * own face. Both kinds let the form know when they hide.
 */
#include "Controls/TControl.h"

#include "Controls/Faces.h"
#include "Controls/TForm.h"

TControl::TControl(TForm& Owner, std::string Name) : FOwner(Owner), FName(std::move(Name)) {}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
    const TRect New{Left, Top, Left + Width, Top + Height};
    if (New == FBounds)
        return;
    const TRect Old = FBounds;
    FBounds = New;
    BoundsChanged(Old);
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible)
        return;
    FVisible = Value;
    VisibleChanged();
}

void TControl::SetFont(const TFont& Value) {
    if (Value == FFont)
        return;
    FFont = Value;
    FontChanged();
}

void TGraphicControl::Invalidate() {
    if (Visible())
        Owner().Face().Invalidate(PaintRect());
}

void TGraphicControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TGraphicControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TGraphicControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TGraphicControl::Click() {
    if (OnClick)
        OnClick(this);
}

// The old place is repainted only when shown, then the new one, so a move leaves no trace behind.
void TGraphicControl::BoundsChanged(const TRect& Old) {
    if (Visible())
        Owner().Face().Invalidate(Old);
    Invalidate();
}

void TGraphicControl::VisibleChanged() {
    // Repaints whether showing or hiding, since Invalidate skips hidden controls; the form hears
    // of the hiding before the screen reader does.
    Owner().Face().Invalidate(PaintRect());
    if (!Visible())
        Owner().ControlHidden(*this);
    Owner().Face().AccessibleChanged(*this, TAccessibleChange::Shown);
}

void TGraphicControl::FontChanged() {
    Invalidate();
}

void TWinControl::InitFace() {
    Face().SetFont(Font());
    Face().SetBounds(BoundsRect());
    Face().SetVisible(Visible());
}

void TWinControl::BoundsChanged(const TRect&) {
    Face().SetBounds(BoundsRect());
}

void TWinControl::VisibleChanged() {
    // The form learns first, while the face still knows whether it had the
    // keyboard.
    if (!Visible())
        Owner().ControlHidden(*this);
    Face().SetVisible(Visible());
}

void TWinControl::FontChanged() {
    Face().SetFont(Font());
}
