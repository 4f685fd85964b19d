#include "Faces/Qt/Pictures.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QHash>
#include <QImage>

// The resources live in a static library, so they are registered by hand;
// the registration functions must be declared outside any namespace.
static void InitPictureResources() {
    Q_INIT_RESOURCE(Pictures);
}

namespace {

QHash<int, QPixmap>& Cache() {
    static QHash<int, QPixmap> Pictures;
    return Pictures;
}

// The resources are named by the pictures' files (Faces/Qt/CMakeLists.txt).
QString ResourceName(TPicture Picture) {
    return QStringLiteral(":/") + QString::fromLatin1(PictureFile(Picture));
}

// Pixmaps must go before the application object does.
void ClearCache() {
    Cache().clear();
}

} // namespace

QPixmap LoadPicture(TPicture Name) {
    const int Key = int(Name);
    auto Found = Cache().constFind(Key);
    if (Found != Cache().constEnd())
        return *Found;
    if (Cache().isEmpty()) {
        InitPictureResources();
        qAddPostRoutine(ClearCache);
    }
    QImage Image(ResourceName(Name));
    QPixmap Picture;
    if (Name == TPicture::Background) {
        Picture = QPixmap::fromImage(Image);
    } else if (!Image.isNull()) {
        Picture = QPixmap::fromImage(Image);
        QRgb Transparent = Image.pixel(0, Image.height() - 1);
        Picture.setMask(
            QBitmap::fromImage(Image.createMaskFromColor(Transparent, Qt::MaskInColor)));
    }
    Cache().insert(Key, Picture);
    return Picture;
}
