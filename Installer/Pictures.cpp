#include "Installer/Pictures.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QHash>
#include <QImage>

// The resource lives in a static library, so it is registered by hand; the
// registration function must be declared outside any namespace.
static void InitPictureResources() {
    Q_INIT_RESOURCE(Pictures);
}

namespace {

QHash<QString, QPixmap>& Cache() {
    static QHash<QString, QPixmap> Pictures;
    return Pictures;
}

// Pixmaps must go before the application object does.
void ClearCache() {
    Cache().clear();
}

} // namespace

QPixmap LoadPicture(const char* Name) {
    QString Key = QString::fromLatin1(Name);
    auto Found = Cache().constFind(Key);
    if (Found != Cache().constEnd())
        return *Found;
    if (Cache().isEmpty()) {
        InitPictureResources();
        qAddPostRoutine(ClearCache);
    }
    QImage Image(QStringLiteral(":/Pictures/%1.xpm").arg(Key));
    QPixmap Picture;
    if (!Image.isNull()) {
        Picture = QPixmap::fromImage(Image);
        QRgb Transparent = Image.pixel(0, Image.height() - 1);
        Picture.setMask(
            QBitmap::fromImage(Image.createMaskFromColor(Transparent, Qt::MaskInColor)));
    }
    Cache().insert(Key, Picture);
    return Picture;
}
