#include "Faces/Qt/Pictures.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QHash>
#include <QImage>

// The resources live in a static library, so they are registered by hand;
// the registration functions must be declared outside any namespace.
static void InitPictureResources() {
    Q_INIT_RESOURCE(Pictures);
    Q_INIT_RESOURCE(Background);
}

namespace {

QHash<int, QPixmap>& Cache() {
    static QHash<int, QPixmap> Pictures;
    return Pictures;
}

const char* ResourceName(TPicture Picture) {
    switch (Picture) {
    case TPicture::Background:
        return ":/art/Background.png";
    case TPicture::OpenFolder:
        return ":/Pictures/OPENFOLDER.xpm";
    case TPicture::CurrentFolder:
        return ":/Pictures/CURRENTFOLDER.xpm";
    case TPicture::ClosedFolder:
        return ":/Pictures/CLOSEDFOLDER.xpm";
    case TPicture::Floppy:
        return ":/Pictures/FLOPPY.xpm";
    case TPicture::Hard:
        return ":/Pictures/HARD.xpm";
    case TPicture::Network:
        return ":/Pictures/NETWORK.xpm";
    case TPicture::CDROM:
        return ":/Pictures/CDROM.xpm";
    case TPicture::RAM:
        break;
    }
    return ":/Pictures/RAM.xpm";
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
    QImage Image(QString::fromLatin1(ResourceName(Name)));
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
