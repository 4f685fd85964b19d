#pragma once

// A release folder, a destination and a window for tests of the installation
// run: the window is created with the release folder as current directory (so
// it becomes StartDir), installs into the destination, answers its message
// boxes through the test seam, and records what it showed entry by entry.

#include "Controls/TMessageBox.h"
#include "Installer/TForm1.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the window showed for one entry: label1's caption and the bar's
// values right after the entry began, the bar's positions after each data
// block, and the bar when the entry was done. The bar's values are those of
// the control, in bytes; the Shown ones are what its face was told, which
// entries of 2 GiB and more give shifted right.
struct TInstallEntryView {
    std::string Caption;
    std::int64_t Minimum = 0;
    std::int64_t Maximum = 0;
    std::int64_t StartValue = 0;
    std::vector<std::int64_t> Values;
    std::int64_t EndValue = 0;
    std::int64_t EndMaximum = 0;
    bool Result = false;

    int ShownMaximum = 0;
    int ShownStartValue = 0;
    std::vector<int> ShownValues;
    int ShownEndValue = 0;
    int ShownEndMaximum = 0;
};

class TInstallFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Texts of the message boxes shown, in order.
    std::vector<std::string> Boxes() const;
    // The user moves the mouse onto a caption, and clicks one, as the
    // window's face hands the mouse on.
    void MoveOnto(const TControl* Caption);
    void Click(const TControl* Caption);

    TTempDir Source;
    TTempDir Release;
    TTempDir Target;
    std::unique_ptr<TForm1> Form;

    // "box <text>" and "entry <caption>" in the order they happened.
    std::vector<std::string> Log;
    std::vector<TInstallEntryView> Entries;
    // Run by the seam after recording a box, and after the window handled
    // the start of an entry.
    std::function<void(TMessageBoxRequest& Request)> OnBox;
    std::function<void(const RARHeaderData& Header)> AfterEntryBegins;

private:
    std::string FSavedDir;
};
