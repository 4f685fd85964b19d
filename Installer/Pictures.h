#pragma once

#include <QPixmap>

// One of the destination page's small pictures (OPENFOLDER, CURRENTFOLDER,
// CLOSEDFOLDER, FLOPPY, HARD, NETWORK, CDROM, RAM), with the colour of its
// bottom-left pixel transparent. A null pixmap for an unknown name.
QPixmap LoadPicture(const char* Name);
