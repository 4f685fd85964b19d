#pragma once

#include "Controls/TControl.h"

#include <string>

// A transparent one-line text caption drawn over the window's picture, used
// as a button: it clicks on a left press and a release inside it. It never
// takes the keyboard focus. Auto-sized captions keep their left edge and take
// the size of their text; fixed-size ones centre their text.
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

    void Paint(TCanvas& Canvas) override;
    bool TakesMouse() const override { return true; }

protected:
    void BoundsChanged(const TRect& Old) override;
    void FontChanged() override;

private:
    void AdjustSize();

    std::string FCaption;
    bool FAutoSize = true;
};
