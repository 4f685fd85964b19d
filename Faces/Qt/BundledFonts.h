#pragma once

#include <QString>

// Adds the faces in Folder (*.ttf, *.otf, *.otb) to the application's fonts,
// so the window's captions and text view look as designed on a desktop that
// does not have them installed. Returns how many files were added; a missing
// folder adds none, and the installed fonts stand in as before.
int LoadBundledFonts(const QString& Folder);
