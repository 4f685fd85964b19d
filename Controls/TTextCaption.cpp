/*
 * Implements a text caption's setters, its sizing and its painting. Changes to the text, the
 * auto-size flag and font changes go through AdjustSize and then Invalidate, so an auto-sized
 * caption's bounds follow its text as measured on the form face's measuring canvas.
 */
#include "Controls/TTextCaption.h"

#include "Controls/TCanvas.h"
#include "Controls/TForm.h"

void TTextCaption::SetCaption(const std::string& Value) {
    // An unchanged caption returns early, with no resize, repaint or screen reader notice.
    if (Value == FCaption)
        return;
    FCaption = Value;
    AdjustSize();
    Invalidate();
    // AccessibleName returns the caption, so screen readers hear of the new name.
    Owner().Face().AccessibleChanged(*this, TAccessibleChange::Name);
}

void TTextCaption::SetAutoSize(bool Value) {
    FAutoSize = Value;
    AdjustSize();
    Invalidate();
}

void TTextCaption::SetFontColor(TColor Value) {
    // Copies the whole current font and changes one field, so the other fields stay as set.
    TFont New = Font();
    New.Color = Value;
    SetFont(New);
}

void TTextCaption::SetFontSize(int Points) {
    TFont New = Font();
    New.Size = Points;
    SetFont(New);
}

void TTextCaption::SetFontStyle(TFontStyles Value) {
    TFont New = Font();
    New.Style = Value;
    SetFont(New);
}

void TTextCaption::BoundsChanged(const TRect& Old) {
    // An auto-sized caption keeps only the new place.
    AdjustSize();
    TGraphicControl::BoundsChanged(Old);
}

void TTextCaption::FontChanged() {
    AdjustSize();
    Invalidate();
}

void TTextCaption::AdjustSize() {
    if (!FAutoSize)
        return;
    TCanvas& Canvas = Owner().Face().MeasureCanvas();
    const TRect Old = BoundsRect();
    // Keeps the left and top edges: at (10,20), text 50 wide and 13 high gives {10,20,60,33}.
    SetBoundsQuietly({Old.Left, Old.Top, Old.Left + Canvas.TextWidth(FCaption, Font()),
                      Old.Top + Canvas.TextHeight(Font())});
    // A shrunken caption's old area is repainted so the old text does not stay on screen.
    if (Visible() && !(Old == BoundsRect()))
        Owner().Face().Invalidate(Old);
}

void TTextCaption::Paint(TCanvas& Canvas) {
    Canvas.TextRect(BoundsRect(), FCaption, Font(),
                    FAutoSize ? TTextAlign::Left : TTextAlign::Center);
    if (Owner().ShowsFocusRect(*this))
        Canvas.FocusRect(PaintRect());
}

// The focus rectangle keeps a pixel of air beside the text.
TRect TTextCaption::PaintRect() const {
    const TRect& Box = BoundsRect();
    // A tab stop's box {10,20,60,33} gives the focus rectangle {8,19,62,34}.
    return FTabStop ? TRect{Box.Left - 2, Box.Top - 1, Box.Right + 2, Box.Bottom + 1} : Box;
}

TAccessibleRole TTextCaption::AccessibleRole() const {
    return FTabStop ? TAccessibleRole::PushButton : TAccessibleRole::StaticText;
}
