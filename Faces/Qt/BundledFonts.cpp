/*
 * Adds the folder's font files to Qt's application fonts in name order, counting a file only when
 * Qt returns a non-negative id.
 */
#include "Faces/Qt/BundledFonts.h"

#include <QDir>
#include <QFontDatabase>

int LoadBundledFonts(const QString& Folder) {
    const QDir Dir(Folder);
    int Added = 0;
    const QStringList Files =
        Dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.otb")},
                      QDir::Files, QDir::Name);
    for (const QString& File : Files)
        Added += QFontDatabase::addApplicationFont(Dir.filePath(File)) >= 0;
    return Added;
}
