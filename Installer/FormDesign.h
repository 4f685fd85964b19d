#pragma once

// The designed window: its client size, its controls with their design values
// in creation order, and the controls each page shows.

#include <array>

enum class TControlKind {
    Picture,
    TextCaption,
    ProgressBar,
    FolderList,
    DriveSelector,
    TextEntry,
    TextView,
};

enum class TDesignFont { None, Window, Caption, Title, TextView };

struct TControlDesign {
    const char* Name;
    TControlKind Kind;
    int Left, Top, Width, Height;
    const char* Text; // UTF-8; nullptr where the control has none
    bool Shown;
    TDesignFont Font;
    bool AutoSize; // text captions only
    int TabOrder;  // input controls only, -1 for the others
};

constexpr int DesignClientWidth = 505;
constexpr int DesignClientHeight = 289;
constexpr int DesignLeft = 269;
constexpr int DesignTop = 111;

extern const std::array<TControlDesign, 17> FormDesign;

enum class TPage { Main, Destination, Viewer, Installing };

// One control's shown state on each page, indexed by TPage.
struct TPageRow {
    const char* Name;
    std::array<bool, 4> Shown;
};

extern const std::array<TPageRow, 17> PageTable;
