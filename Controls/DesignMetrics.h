#pragma once

// Measures of the designed look that every face draws by, in pixels of a
// screen of 96 dots an inch.

#include "Controls/ControlTypes.h"

#include <algorithm>

// The font's height without leading: "MS Sans Serif" at the designed 8
// points is 11 pixels (13 with its leading), the title's 16; other sizes keep
// that ratio.
constexpr int DesignFontPixels(const TFont& Font) {
    const int Pixels = Font.Name == TDesignFont::Title ? 16 : 11;
    constexpr int DesignSize = 8;
    return std::max(1, (Pixels * Font.Size + DesignSize / 2) / DesignSize);
}

// A folder list row: its picture at the control's RowIndent, the text this
// far after the picture.
constexpr int FolderTextGap = 4;
// A drive selector row: its picture this far from the row's left edge, the
// text this far after the picture; both centred vertically.
constexpr int DrivePictureLeft = 2;
constexpr int DriveTextGap = 4;

// While an installation runs, the window paints what changed at most this
// often, in milliseconds.
constexpr int PaintPeriodMs = 40;
