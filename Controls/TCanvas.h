#pragma once

#include "Controls/ControlTypes.h"

#include <string>

// Where graphic controls draw, and how they measure text. Coordinates are
// the window's client coordinates.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Draws the picture at natural size with its top-left corner at X, Y.
    virtual void Draw(int X, int Y, TPicture Picture) = 0;
    // Draws one line of UTF-8 text in the font, at the top of Box, aligned
    // within it and cut off at its edges; the background stays.
    virtual void TextRect(const TRect& Box, const std::string& Text, const TFont& Font,
                          TTextAlign Align) = 0;
    // The width and the line height of the text in the font, in pixels.
    virtual int TextWidth(const std::string& Text, const TFont& Font) = 0;
    virtual int TextHeight(const TFont& Font) = 0;
    // Draws the system's dotted keyboard focus rectangle along Box's inside.
    virtual void FocusRect(const TRect& Box) = 0;
};
