// Runs the window's rules tests on the fake face; every test starts with a
// fresh face and an application that was not asked to end.
#include "Controls/TApplication.h"
#include "tests/FakeFace/FakeFace.h"

#include <gmock/gmock.h>

namespace {

class TFreshFace : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        ResetFakeFace();
        Application().ClearTermination();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TFreshFace);
    return RUN_ALL_TESTS();
}
