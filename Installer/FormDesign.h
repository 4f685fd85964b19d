#pragma once

// The designed window: its client size, its controls with their design values
// in creation order, and the controls each page shows.

#include "Controls/ControlTypes.h"

#include <array>
#include <cstddef>

enum class TControlKind {
    Picture,
    TextCaption,
    ProgressBar,
    FolderList,
    DriveSelector,
    TextEntry,
    TextView,
};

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

// The page changes the commands make. Each shows and hides some controls and
// leaves the others as they are, so the state Stop leaves, the main captions
// over a run that goes on, is one of them.
enum class TPageStep {
    Destination,
    DestinationOk,
    Viewer,
    ViewerOk,
    Installing,
    Installed,
    Stopped
};
constexpr std::size_t PageStepCount = 7;

enum class TShowControl : char { Keep, Show, Hide };

// One control's treatment by each step, indexed by TPageStep.
struct TPageStepRow {
    const char* Name;
    std::array<TShowControl, PageStepCount> Show;
};

// In the order of the design table, which is the order a step applies them.
extern const std::array<TPageStepRow, 17> PageSteps;
