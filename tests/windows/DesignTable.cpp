// Prints the window's design table, so the window checks that look at
// screenshots (window_test.sh, caption_ink.py) take the designed places from
// the program's own table. Tab-separated lines: first
//   client <left> <top> <width> <height>
// then one line per control in creation order:
//   <name> <kind> <left> <top> <width> <height> <shown on the main page> <text>
#include "Installer/FormDesign.h"

#include <cstdio>
#include <string_view>

namespace {

const char* KindName(TControlKind Kind) {
    switch (Kind) {
    case TControlKind::Picture:
        return "Picture";
    case TControlKind::TextCaption:
        return "TextCaption";
    case TControlKind::ProgressBar:
        return "ProgressBar";
    case TControlKind::FolderList:
        return "FolderList";
    case TControlKind::DriveSelector:
        return "DriveSelector";
    case TControlKind::TextEntry:
        return "TextEntry";
    case TControlKind::TextView:
        return "TextView";
    }
    return "?";
}

} // namespace

int main() {
    std::printf("client\t%d\t%d\t%d\t%d\n", DesignLeft, DesignTop, DesignClientWidth,
                DesignClientHeight);
    for (size_t Row = 0; Row < FormDesign.size(); ++Row) {
        const TControlDesign& Design = FormDesign[Row];
        if (std::string_view(PageTable[Row].Name) != Design.Name) {
            std::fprintf(stderr, "the page table's row %zu is %s, not %s\n", Row,
                         PageTable[Row].Name, Design.Name);
            return 1;
        }
        std::printf("%s\t%s\t%d\t%d\t%d\t%d\t%d\t%s\n", Design.Name, KindName(Design.Kind),
                    Design.Left, Design.Top, Design.Width, Design.Height,
                    int(PageTable[Row].Shown[size_t(TPage::Main)]), Design.Text ? Design.Text : "");
    }
    return 0;
}
