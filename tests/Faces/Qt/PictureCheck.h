#pragma once

#include "Controls/ControlTypes.h"

#include <QImage>
#include <QPoint>

// True when every opaque pixel of the window's picture is in Shot with the
// picture's top left corner at Corner.
bool PictureAt(const QImage& Shot, TPicture Picture, QPoint Corner);
