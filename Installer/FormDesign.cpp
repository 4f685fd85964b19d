/*
 * Holds the designed window as data: each control's kind, place and size in design pixels, text,
 * font, first visibility and tab order, in creation order; the controls each page shows; and what
 * each page change does to each control. The three tables list the same 17 names in the same
 * order. The Shown column matches the main page: Image1, But1 to But4, Header and InsLabel. Image1
 * covers the whole 505 by 289 client area. Memo1 sits at 8,8 and is 489 wide, which leaves 8
 * pixels on both sides. Only input controls have a tab order, 0 to 4.
 */
#include "Installer/FormDesign.h"

// clang-format off
const std::array<TControlDesign, 17> FormDesign = {{
    // Name                 Kind                         Left  Top Width Height Text                         Shown  Font                   Auto   Tab
    {"Image1",            TControlKind::Picture,          0,    0, 505, 289, nullptr,                     true,  TDesignFont::None,     false, -1},
    {"But1",              TControlKind::TextCaption,     64,  256,  35,  13, "Install",                   true,  TDesignFont::Caption,  true,  -1},
    {"But2",              TControlKind::TextCaption,    120,  256,  66,  13, "View noc.nfo",              true,  TDesignFont::Caption,  true,  -1},
    {"But3",              TControlKind::TextCaption,    200,  256,  86,  13, "View file_id.diz",          true,  TDesignFont::Caption,  true,  -1},
    {"But4",              TControlKind::TextCaption,    296,  256,  65,  13, "Destination",               true,  TDesignFont::Caption,  true,  -1},
    {"but5",              TControlKind::TextCaption,    480,  256,  17,  13, "Ok",                        false, TDesignFont::Caption,  true,  -1},
    {"Header",            TControlKind::TextCaption,     72,  160, 145,  20, "ReleaseTitle Here",         true,  TDesignFont::Title,    true,  -1},
    // InsLabel names the destination: FormCreate shows the default one.
    {"InsLabel",          TControlKind::TextCaption,     72,  192, 108,  13, nullptr,                     true,  TDesignFont::Caption,  true,  -1},
    {"label1",            TControlKind::TextCaption,     72,  192, 225,  13, "thryrtyryry",               false, TDesignFont::Caption,  false, -1},
    {"but6",              TControlKind::TextCaption,    168,  232,  27,  13, "Stop",                      false, TDesignFont::Caption,  true,  -1},
    {"But7",              TControlKind::TextCaption,    352,  256,  46,  13, "Makedir",                   false, TDesignFont::Caption,  true,  -1},
    {"But8",              TControlKind::TextCaption,    480,  256,  17,  13, "Ok",                        false, TDesignFont::Caption,  true,  -1},
    {"ProgressBar",       TControlKind::ProgressBar,     72,  208, 225,  16, nullptr,                     false, TDesignFont::None,     false,  0},
    {"DirectoryListBox1", TControlKind::FolderList,     352,  160, 145,  65, nullptr,                     false, TDesignFont::Window,   false,  1},
    {"DriveComboBox1",    TControlKind::DriveSelector,  352,  232, 145,  19, nullptr,                     false, TDesignFont::Window,   false,  2},
    {"Edit1",             TControlKind::TextEntry,      352,  136, 145,  21, "Enter new dirname here...", false, TDesignFont::Window,   false,  3},
    {"Memo1",             TControlKind::TextView,         8,    8, 489, 241, "",                          false, TDesignFont::TextView, false,  4},
}};

// Columns follow TPage: main, destination, viewer, installing. Controls that share a place never
// share a page. InsLabel and label1 both sit at 72,192, but label1 shows only while installing,
// where InsLabel is hidden. but5 and But8 both sit at 480,256 as Ok, one on the destination page
// and one on the viewer. Image1 and Header show on all four pages.
const std::array<TPageRow, 17> PageTable = {{
    //                       main   dest   viewer installing
    {"Image1",            {true,  true,  true,  true }},
    {"But1",              {true,  false, false, false}},
    {"But2",              {true,  false, false, false}},
    {"But3",              {true,  false, false, false}},
    {"But4",              {true,  false, false, false}},
    {"but5",              {false, true,  false, false}},
    {"Header",            {true,  true,  true,  true }},
    {"InsLabel",          {true,  true,  true,  false}},
    {"label1",            {false, false, false, true }},
    {"but6",              {false, false, false, true }},
    {"But7",              {false, true,  false, false}},
    {"But8",              {false, false, true,  false}},
    {"ProgressBar",       {false, false, false, true }},
    {"DirectoryListBox1", {false, true,  false, false}},
    {"DriveComboBox1",    {false, true,  false, false}},
    {"Edit1",             {false, true,  false, false}},
    {"Memo1",             {false, false, true,  false}},
}};

namespace {
// Show: S, hide: H, leave as it is: K.
constexpr TShowControl K = TShowControl::Keep;
// One-letter names keep each step row on one aligned line.
constexpr TShowControl S = TShowControl::Show;
constexpr TShowControl H = TShowControl::Hide;
} // namespace

// Columns follow TPageStep. Installing hides But1 to But4, InsLabel and both folder controls, and
// shows label1, but6 and ProgressBar; Installed turns the captions, InsLabel, label1, but6 and
// ProgressBar back. Stopped shows But1 to But4 and hides but5 and but6 but keeps label1 and
// ProgressBar, so the run's progress stays in view under the main captions. Every step keeps
// Image1 and Header, which every page shows. DestinationOk hides each control that Destination
// showed, and ViewerOk hides Memo1 and shows the main captions again.
const std::array<TPageStepRow, 17> PageSteps = {{
    //                       Destination DestinationOk Viewer ViewerOk Installing Installed Stopped
    {"Image1",            {K,          K,            K,     K,       K,         K,        K}},
    {"But1",              {H,          S,            H,     S,       H,         S,        S}},
    {"But2",              {H,          S,            H,     S,       H,         S,        S}},
    {"But3",              {H,          S,            H,     S,       H,         S,        S}},
    {"But4",              {H,          S,            H,     S,       H,         S,        S}},
    {"but5",              {S,          H,            H,     K,       H,         H,        H}},
    {"Header",            {K,          K,            K,     K,       K,         K,        K}},
    {"InsLabel",          {K,          K,            K,     K,       H,         S,        K}},
    {"label1",            {K,          K,            K,     K,       S,         H,        K}},
    {"but6",              {K,          K,            H,     K,       S,         H,        H}},
    {"But7",              {S,          H,            H,     K,       K,         K,        K}},
    {"But8",              {K,          K,            S,     H,       K,         K,        K}},
    {"ProgressBar",       {K,          K,            K,     K,       S,         H,        K}},
    {"DirectoryListBox1", {S,          H,            K,     K,       H,         K,        K}},
    {"DriveComboBox1",    {S,          H,            K,     K,       H,         K,        K}},
    {"Edit1",             {S,          H,            K,     K,       K,         K,        K}},
    {"Memo1",             {K,          K,            S,     H,       K,         K,        K}},
}};
// clang-format on
