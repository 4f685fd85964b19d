#pragma once

#include "Controls/ControlTypes.h"

#include <QPixmap>

// One of the window's pictures: the background, or one of the destination
// page's small pictures with the colour of its bottom-left pixel transparent.
QPixmap LoadPicture(TPicture Picture);
