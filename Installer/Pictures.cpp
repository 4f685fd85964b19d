#include "Installer/Pictures.h"

#include <QBitmap>
#include <QHash>
#include <QImage>

// The resource lives in a static library, so it is registered by hand; the
// registration function must be declared outside any namespace.
static void InitPictureResources() {
    Q_INIT_RESOURCE(Pictures);
}

QPixmap LoadPicture(const char* Name) {
    static QHash<QString, QPixmap> Cache;
    QString Key = QString::fromLatin1(Name);
    auto Found = Cache.constFind(Key);
    if (Found != Cache.constEnd())
        return *Found;
    InitPictureResources();
    QImage Image(QStringLiteral(":/Pictures/%1.xpm").arg(Key));
    QPixmap Picture;
    if (!Image.isNull()) {
        Picture = QPixmap::fromImage(Image);
        QRgb Transparent = Image.pixel(0, Image.height() - 1);
        Picture.setMask(
            QBitmap::fromImage(Image.createMaskFromColor(Transparent, Qt::MaskInColor)));
    }
    Cache.insert(Key, Picture);
    return Picture;
}
