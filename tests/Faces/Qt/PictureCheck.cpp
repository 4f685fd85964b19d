/*
 * Tells whether a loaded picture is drawn in a screenshot at a given corner, comparing only the
 * colours of the picture's opaque pixels, so anything may show through its transparent ones.
 */
#include "tests/Faces/Qt/PictureCheck.h"

#include "Faces/Qt/Pictures.h"

#include <QPixmap>

bool PictureAt(const QImage& Shot, TPicture Picture, QPoint Corner) {
    const QImage Art = LoadPicture(Picture).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage Screen = Shot.convertToFormat(QImage::Format_RGB32);
    int Opaque = 0;
    for (int Y = 0; Y < Art.height(); ++Y)
        for (int X = 0; X < Art.width(); ++X) {
            if (qAlpha(Art.pixel(X, Y)) == 0)
                continue;
            ++Opaque;
            const QPoint At = Corner + QPoint(X, Y);
            if (!Screen.valid(At) || (Screen.pixel(At) & 0xFFFFFF) != (Art.pixel(X, Y) & 0xFFFFFF))
                return false;
        }
    // A picture with no opaque pixel matches nowhere.
    return Opaque > 0;
}
