/*
 * Paints the picture at the control's left and top form coordinates, unscaled.
 */
#include "Controls/TImage.h"

#include "Controls/TCanvas.h"

TImage::TImage(TForm& Owner, std::string Name, TPicture Picture)
    : TGraphicControl(Owner, std::move(Name)), FPicture(Picture) {}

void TImage::Paint(TCanvas& Canvas) {
    Canvas.Draw(Left(), Top(), FPicture);
}
