#pragma once

#include "Controls/TControl.h"

// A picture drawn at natural size from the control's top-left corner, neither
// stretched nor centred; the rest of its place shows the window's colour.
class TImage : public TGraphicControl {
public:
    TImage(TForm& Owner, std::string Name, TPicture Picture);

    TPicture Picture() const { return FPicture; }
    void Paint(TCanvas& Canvas) override;

private:
    TPicture FPicture;
};
