#pragma once

#include <QImage>
#include <QPoint>

// True when every opaque pixel of the embedded picture Name is in Shot with
// the picture's top left corner at Corner.
bool PictureAt(const QImage& Shot, const char* Name, QPoint Corner);
