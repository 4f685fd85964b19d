#pragma once

#include "Controls/TControl.h"

#include <string>

// A transparent one-line text caption drawn over the window's picture, used
// as a button: it clicks on a left press and a release inside it, and, as a
// tab stop, on Enter or Space while it has the keyboard. Auto-sized captions
// keep their left edge and take the size of their text; fixed-size ones
// centre their text.
class TTextCaption : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

    // UTF-8.
    const std::string& Caption() const { return FCaption; }
    // Sets the text; an auto-sized caption resizes to it.
    void SetCaption(const std::string& Value);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    // The three font writes change nothing and paint nothing when the value
    // is the one the caption already has.
    TColor FontColor() const { return Font().Color; }
    int FontSize() const { return Font().Size; }
    TFontStyles FontStyle() const { return Font().Style; }
    void SetFontColor(TColor Value);
    void SetFontSize(int Points);
    void SetFontStyle(TFontStyles Value);

    // A command: the keyboard stops at it and screen readers see a button.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    // Escape clicks the shown caption that cancels.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }

    // Draws the text, and the focus rectangle around it while the form says.
    void Paint(TCanvas& Canvas) override;
    TRect PaintRect() const override;
    bool TakesMouse() const override { return true; }
    bool TakesFocus() const override { return FTabStop; }
    TAccessibleRole AccessibleRole() const override;
    std::string AccessibleName() const override { return FCaption; }

protected:
    void BoundsChanged(const TRect& Old) override;
    void FontChanged() override;

private:
    void AdjustSize();

    std::string FCaption;
    bool FAutoSize = true;
    bool FTabStop = false;
    bool FCancel = false;
};
