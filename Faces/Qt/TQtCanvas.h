#pragma once

#include "Controls/TCanvas.h"

#include <QFont>

class QPainter;

// The Qt font for a font of the controls; TDesignFont::None gives the
// application's default font.
QFont DesignQFont(const TFont& Font);

// A canvas over a painter, or without one for measuring only.
class TQtCanvas : public TCanvas {
public:
    explicit TQtCanvas(QPainter* Painter = nullptr) : FPainter(Painter) {}

    void Draw(int X, int Y, TPicture Picture) override;
    void TextRect(const TRect& Box, const std::string& Text, const TFont& Font,
                  TTextAlign Align) override;
    int TextWidth(const std::string& Text, const TFont& Font) override;
    int TextHeight(const TFont& Font) override;
    void FocusRect(const TRect& Box) override;

private:
    QPainter* FPainter;
};
