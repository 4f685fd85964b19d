/*
 * Checks the helpers for slash-delimited path text: joining a folder and a name, splitting a path
 * into parent and file name, and testing whether a path lies in a folder.
 */
#include "Platform/PathText.h"

#include <gtest/gtest.h>

TEST(PathText, JoinPutsOneDelimiterBetween) {
    const std::tuple<const char*, const char*, const char*> Cases[] = {
        {"/home/user", "games", "/home/user/games"},
        {"/", "tmp", "/tmp"},
        {"/media/usb/", "set.rar", "/media/usb/set.rar"},
        {"", "fonts", "fonts"},
        {"/opt/rel", "plugins/platforms", "/opt/rel/plugins/platforms"},
    };
    // An empty folder gives the name alone, and a folder already ending in a slash gets no second
    // one.
    for (const auto& [Folder, Name, Joined] : Cases)
        EXPECT_EQ(JoinPath(Folder, Name), Joined) << Folder << " + " << Name;
}

TEST(PathText, ParentFolderAndFileName) {
    const std::tuple<const char*, const char*, const char*> Cases[] = {
        // Path, its parent folder, its file name.
        {"/a/b", "/a", "b"},      {"/a/b/", "/a", ""},
        {"/a", "/", "a"},         {"/", "/", ""},
        {"//", "/", ""},          {"/opt/rel/InstallPr", "/opt/rel", "InstallPr"},
        {"name", "name", "name"}, {"", "", ""},
    };
    // A trailing slash leaves an empty file name, with /a/b/ giving parent /a; a path with no
    // slash comes back unchanged as both parent and name.
    for (const auto& [Path, Parent, Name] : Cases) {
        EXPECT_EQ(ParentFolder(Path), Parent) << Path;
        EXPECT_EQ(FileNameOf(Path), Name) << Path;
    }
}

TEST(PathText, UnderAFolderMeansBelowADelimiter) {
    const std::tuple<const char*, const char*, bool> Cases[] = {
        {"/media/usb", "/media/usb", true},
        {"/media/usb/a", "/media/usb", true},
        {"/media/usb/", "/media/usb", true},
        {"/media/usbstick", "/media/usb", false},
        {"/media", "/media/usb", false},
        {"/anything", "/", true},
        {"/", "/", true},
        {"/media/usb/a", "/media/usb/", true},
        {"relative", "/", false},
        {"/a", "", false},
    };
    // A folder holds itself and whatever follows a slash after it, so /media/usbstick is not under
    // /media/usb; an empty folder holds nothing.
    for (const auto& [Path, Folder, Under] : Cases)
        EXPECT_EQ(IsPathUnder(Path, Folder), Under) << Path << " under " << Folder;
}
