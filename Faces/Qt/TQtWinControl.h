#pragma once

#include "Controls/Faces.h"
#include "Faces/Qt/TQtCanvas.h"

#include <QWidget>

// A windowed control's face as a Qt widget of the window: what every such
// face does alike.
template <typename TWidget, typename TFace> class TQtWinControl : public TWidget, public TFace {
public:
    explicit TQtWinControl(QWidget* Window) : TWidget(Window) {}

    void SetBounds(const TRect& Bounds) override {
        this->setGeometry(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    }
    void SetVisible(bool Visible) override { this->setVisible(Visible); }
    void SetFont(const TFont& Font) override {
        if (Font.Name != TDesignFont::None)
            this->setFont(DesignQFont(Font));
    }
};
