/*
 * Checks that ExecutablePath is the absolute path of the running test binary and that it equals
 * ExecutableFolder joined with the binary's name.
 */
#include "Platform/SystemFolders.h"
#include "Platform/Directory.h"
#include "Platform/PathText.h"

#include <gtest/gtest.h>

TEST(SystemFolders, ExecutableIsThisTestProgram) {
    const std::string Path = ExecutablePath();
    ASSERT_FALSE(Path.empty());
    EXPECT_EQ(Path[0], '/');
    EXPECT_EQ(FileNameOf(Path), "PlatformTests");
    EXPECT_TRUE(FileExists(Path));
    EXPECT_EQ(JoinPath(ExecutableFolder(), "PlatformTests"), Path);
}
