/*
 * Lets a test run its body without root by running only that test again in a child process under
 * another user and group.
 */
#include "tests/support/Unprivileged.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

bool RanAsUnprivilegedChild() {
    if (geteuid() != 0)
        return false;
    char Executable[4096];
    // readlink adds no terminating null, so one byte is kept free for it.
    const ssize_t Length = readlink("/proc/self/exe", Executable, sizeof(Executable) - 1);
    if (Length <= 0) {
        ADD_FAILURE() << "cannot find the test program";
        return true;
    }
    Executable[Length] = '\0';
    const testing::TestInfo* Test = testing::UnitTest::GetInstance()->current_test_info();
    // cd / gives the child a working directory it can enter.
    const std::string Command =
        std::string("cd / && setpriv --reuid=65534 --regid=65534 --clear-groups '") + Executable +
        "' --gtest_filter='" + Test->test_suite_name() + "." + Test->name() + "'";
    EXPECT_EQ(RunCommand(Command), 0) << "the unprivileged run failed: " << Command;
    return true;
}
