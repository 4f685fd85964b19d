#pragma once

// The control layer's own types: what its events carry and what its canvas
// draws with. Nothing here belongs to a toolkit; a face translates.

#include "Controls/PictureTable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>

// The root of everything that can be the sender of an event.
class TObject {
public:
    virtual ~TObject() = default;
};

// A colour as 0xRRGGBB.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
// The system's colour of text in windows: no RGB value of its own, the face
// draws it in the desktop's colour.
constexpr TColor clWindowText = 0xFF000008;

// A rectangle by its edges; Right and Bottom lie just outside it.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
    bool operator==(const TRect&) const = default;
};

// Modifier keys and mouse buttons held during an event, as bits.
enum TShiftStateBit : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64, // the press is the second of a double-click
};
using TShiftState = unsigned;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys the window's rules give a meaning; a face hands these to the form
// and passes every other key to the focused control.
enum class TKey { Tab, Enter, Space, Escape };

// What a screen reader is told about a graphic control.
enum class TAccessibleRole { None, PushButton, StaticText };
enum class TAccessibleChange { Focus, Name, Shown };

// A long operation's progress as the taskbar shows it: none, running, waiting
// for the user, failed.
enum class TTaskbarState { None, Normal, Paused, Error };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// The fonts of the design; a face maps each to a face of its system.
enum class TDesignFont { None, Window, Caption, Title, TextView };

// Font style set, as bits.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font as a control asks for it: the designed face, a size in points, a
// style and a colour.
struct TFont {
    TDesignFont Name = TDesignFont::None; // None: the face's own for the control
    int Size = 8;
    TFontStyles Style = 0;
    TColor Color = clBlack;
    bool operator==(const TFont&) const = default;
};

// The pictures of the window, in the order of their table.
#define INSTALLER_PICTURE_NAME(Name, File) Name,
enum class TPicture { INSTALLER_PICTURES(INSTALLER_PICTURE_NAME) };
#undef INSTALLER_PICTURE_NAME
#define INSTALLER_PICTURE_FILE(Name, File) File,
inline constexpr const char* PictureFiles[] = {INSTALLER_PICTURES(INSTALLER_PICTURE_FILE)};
#undef INSTALLER_PICTURE_FILE
constexpr std::size_t PictureCount = std::size(PictureFiles);
// The picture's file, from the repository's root.
constexpr const char* PictureFile(TPicture Picture) {
    return PictureFiles[std::size_t(Picture)];
}

enum class TTextAlign { Left, Center };
