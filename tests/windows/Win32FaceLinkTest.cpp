// What the Win32 face's link order gives a program that links it: mingw's
// oleacc import library carries an IID_IAccessible of its own that is not
// the interface's identifier, so uuid must come first.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

TEST(Win32FaceLink, IdOfIAccessibleIsTheInterfaces) {
    // 618736e0-3c3d-11cf-810c-00aa00389b71, as oleacc.h declares it.
    EXPECT_TRUE(IsEqualGUID(IID_IAccessible, __uuidof(IAccessible)));
    EXPECT_EQ(IID_IAccessible.Data1, 0x618736e0ul);
}
