/*
 * Checks the result of LoadSharedLibrary: Loaded, a Reason text, and MissingLibrary, which names
 * the path only when the file itself was not found.
 */
#include "Platform/SharedLibrary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

TEST(SharedLibrary, LoadsALibraryOrSaysWhatIsMissing) {
    const TLibraryLoad Present = LoadSharedLibrary("libm.so.6");
    EXPECT_TRUE(Present.Loaded) << Present.Reason;
    EXPECT_EQ(Present.MissingLibrary, "");

    TTempDir Dir;
    // Nothing exists in the fresh temporary folder, so MissingLibrary is the requested path
    // itself.
    const TLibraryLoad Missing = LoadSharedLibrary(Dir / "libgone.so");
    EXPECT_FALSE(Missing.Loaded);
    EXPECT_EQ(Missing.MissingLibrary, Dir / "libgone.so");

    // A file that is there but is no library is not reported as missing.
    WriteFile(Dir / "libtext.so", "not a library\n");
    const TLibraryLoad Broken = LoadSharedLibrary(Dir / "libtext.so");
    EXPECT_FALSE(Broken.Loaded);
    EXPECT_EQ(Broken.MissingLibrary, "");
    EXPECT_NE(Broken.Reason.find("libtext.so"), std::string::npos) << Broken.Reason;
}
