#pragma once

// The window's pictures, one row each: the name the program uses and the file
// from the repository's root. The only list of them: TPicture is made from it,
// and the build reads it to make the faces' resources in this order.
// clang-format off
#define INSTALLER_PICTURES(Row)                                  \
    Row(Background, "Installer/art/Background.png")              \
    Row(OpenFolder, "Installer/Pictures/OPENFOLDER.xpm")         \
    Row(CurrentFolder, "Installer/Pictures/CURRENTFOLDER.xpm")   \
    Row(ClosedFolder, "Installer/Pictures/CLOSEDFOLDER.xpm")     \
    Row(Floppy, "Installer/Pictures/FLOPPY.xpm")                 \
    Row(Hard, "Installer/Pictures/HARD.xpm")                     \
    Row(Network, "Installer/Pictures/NETWORK.xpm")               \
    Row(CDROM, "Installer/Pictures/CDROM.xpm")                   \
    Row(RAM, "Installer/Pictures/RAM.xpm")
// clang-format on
